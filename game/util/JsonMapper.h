#pragma once
// Maps records to JSON objects and back, for the player record and the config assets.
//
// A record lists its keys once, in a static member
//     template <class Self, class V> static void Describe(Self& self, V& v)
// calling v.Field("key", self.member) for stored fields (written, and read back by name) and
// v.Accessor("key", [&] { return self.Derived(); }) for derived values (written only; on reading the
// key is skipped like any unknown key). Lists become arrays, OrderedMap<std::string, V> becomes an
// object in insertion order, std::optional is null when empty, enums are written as integers.
// Reading: absent keys keep the current (constructor) values, unknown keys are skipped, whole
// numbers are accepted for floats and null for texts (empty) and lists/maps (empty). A value of the
// wrong kind throws JsonMapError naming its key path.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/JsonText.h"
#include "game/util/EnumNames.h"
#include "game/util/OrderedMap.h"

namespace game {

using Json = nlohmann::ordered_json;

// Where a value sits in a document; chained on the stack while reading, printed only on error.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;

    JsonPath Member(std::string_view name) const { return JsonPath{this, name, 0, false}; }
    JsonPath Element(std::size_t i) const { return JsonPath{this, {}, i, true}; }
    // "AllMods.m1.IconRes.InformationInBytes[2]"; empty for the document itself.
    std::string ToString() const;
};

class JsonMapError : public std::runtime_error {
public:
    JsonMapError(std::string path, std::string problem);
    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

class JsonReader;

// Told of every value a read fills in by rule rather than from the text: an absent key (the record's
// default stays) and an enum name that names no constant (it reads as the fallback constant). Set
// for the reads of one thread with ScopedJsonFallbacks; config assets log them.
struct JsonFallbackListener {
    virtual ~JsonFallbackListener() = default;
    virtual void MissingKey(const JsonPath& record, std::string_view key) = 0;
    virtual void UnknownName(const JsonPath& at, std::string_view text, std::string_view enumName,
                             std::string_view fallback) = 0;
};
class ScopedJsonFallbacks {
public:
    explicit ScopedJsonFallbacks(JsonFallbackListener& listener);
    ~ScopedJsonFallbacks();
    ScopedJsonFallbacks(const ScopedJsonFallbacks&) = delete;
    ScopedJsonFallbacks& operator=(const ScopedJsonFallbacks&) = delete;
    static JsonFallbackListener* Current();

private:
    JsonFallbackListener* previous_;
};

template <class T>
concept JsonRecord = requires(T& t, JsonReader& reader) {
    T::Describe(t, reader);
};

template <class T>
Json WriteJson(const T& value);
template <class T>
void ReadJson(const Json& json, T& out, const JsonPath& path = {});

class JsonWriter {
public:
    explicit JsonWriter(Json& out) : out_(out) {}
    template <class T>
    void Field(const char* key, const T& value) {
        out_[key] = WriteJson(value);
    }
    template <class Get>
    void Accessor(const char* key, Get&& get) {
        out_[key] = WriteJson(get());
    }
    template <class E>
    void EnumName(const char* key, const std::string& text) {
        Field(key, text);
    }

private:
    Json& out_;
};

class JsonReader {
public:
    JsonReader(const Json& in, const JsonPath& path) : in_(in), path_(path) {}
    template <class T>
    void Field(const char* key, T& value) {
        auto it = in_.find(key);
        if (it != in_.end())
            ReadJson(*it, value, path_.Member(key));
        else if (auto* listener = ScopedJsonFallbacks::Current())
            listener->MissingKey(path_, key);
    }
    // A text holding the name of an enum constant (read as a text; the record parses it on use).
    template <class E>
    void EnumName(const char* key, std::string& text) {
        Field(key, text);
        auto* listener = ScopedJsonFallbacks::Current();
        if (!listener || !in_.contains(key) || TryToEnum<E>(text)) return;
        if constexpr (HasNoneConstant<E>())
            listener->UnknownName(path_.Member(key), text, EnumInfo<E>::kTypeName, "NONE");
        else
            listener->UnknownName(path_.Member(key), text, EnumInfo<E>::kTypeName, "");
    }
    // Derived values are never read back.
    template <class Get>
    void Accessor(const char*, Get&&) {}

private:
    const Json& in_;
    const JsonPath& path_;
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class H>
struct IsStringMap<OrderedMap<std::string, V, H>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

[[noreturn]] void Fail(const JsonPath& path, const std::string& problem);
// "expected <what>, found <kind of json>"
[[noreturn]] void FailKind(const JsonPath& path, std::string_view what, const Json& found);
// The float as the shortest decimal that reads back to it, so 0.1f is written as 0.1.
double ShortestDecimal(float value);
std::int64_t ReadInteger(const Json& json, const JsonPath& path, std::int64_t min, std::int64_t max);

template <class T>
void ReadRecord(const Json& json, T& out, const JsonPath& path) {
    if (json.is_null()) {
        out = T{};
        return;
    }
    if (!json.is_object()) FailKind(path, "an object", json);
    JsonReader reader(json, path);
    T::Describe(out, reader);
}

}  // namespace json_detail

template <class T>
Json WriteJson(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(json_detail::ShortestDecimal(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (json_detail::IsOptional<T>::value) {
        return value ? WriteJson(*value) : Json(nullptr);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(WriteJson(item));
        return array;
    } else if constexpr (json_detail::IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[key] = WriteJson(item);
        return object;
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        JsonWriter writer(object);
        T::Describe(value, writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON mapping");
    }
}

template <class T>
void ReadJson(const Json& json, T& out, const JsonPath& path) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, Json>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) FailKind(path, "true or false", json);
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) {
            out.clear();
        } else {
            if (!json.is_string()) FailKind(path, "a text", json);
            out = json.get<std::string>();
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_string()) {
            if constexpr (NamedEnum<T>) {
                const std::string& text = json.get_ref<const std::string&>();
                if (auto value = TryToEnum<T>(text)) {
                    out = *value;
                } else if constexpr (HasNoneConstant<T>()) {
                    out = T::NONE;
                } else {
                    Fail(path,
                         "\"" + text + "\" names no " + std::string(EnumInfo<T>::kTypeName) + " constant");
                }
            } else {
                FailKind(path, "an integer", json);
            }
        } else {
            using U = std::underlying_type_t<T>;
            out = static_cast<T>(
                ReadInteger(json, path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
        }
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= sizeof(std::int64_t));
        constexpr auto max = std::numeric_limits<T>::max();
        constexpr std::int64_t cappedMax =
            static_cast<std::uint64_t>(max) >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(max);
        out = static_cast<T>(ReadInteger(json, path, std::numeric_limits<T>::min(), cappedMax));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) FailKind(path, "a number", json);
        out = static_cast<T>(json.get<double>());
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            ReadJson(json, value, path);
            out = std::move(value);
        }
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (json.is_null()) return;
        if (!json.is_array()) FailKind(path, "a list", json);
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            ReadJson(json[i], item, path.Element(i));
            out.push_back(std::move(item));
        }
    } else if constexpr (IsStringMap<T>::value) {
        out.clear();
        if (json.is_null()) return;
        if (!json.is_object()) FailKind(path, "an object", json);
        for (const auto& [key, value] : json.items()) {
            typename T::mapped_type item{};
            ReadJson(value, item, path.Member(key));
            out.insert_or_assign(key, std::move(item));
        }
    } else if constexpr (JsonRecord<T>) {
        ReadRecord(json, out, path);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON mapping");
    }
}

// Parses JSON text through the engine's guarded reader (nesting limit, number range); a bad text
// throws JsonMapError naming the source (when given) and the byte position.
Json ParseJsonText(std::string_view text, std::string_view source = {});

// Compact text by default; invalid UTF-8 in texts is replaced rather than failing the write.
template <class T>
std::string WriteJsonText(const T& value, int indent = -1) {
    return WriteJson(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

template <class T>
T ReadJsonValue(const Json& json) {
    T value{};
    ReadJson(json, value);
    return value;
}

template <class T>
T ReadJsonText(std::string_view text) {
    return ReadJsonValue<T>(ParseJsonText(text));
}

}  // namespace game
