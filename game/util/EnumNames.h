#pragma once
// Enums whose constants travel as text (config assets, save data, animation layer names).
// Each such enum lists its constants once, through GAME_NAMED_ENUM; the name table, parsing and
// printing all come from that one list.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace game {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised by GAME_NAMED_ENUM with kTypeName and kEntries (constants in declaration order).
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::kTypeName;
    EnumInfo<E>::kEntries;
};

// X-macro helpers: LIST(X) expands X(NAME, VALUE) once per constant.
#define GAME_ENUM_CONSTANT(name, value) name = value,
#define GAME_ENUM_ENTRY(name, value) ::game::EnumEntry<Enum>{Enum::name, #name},
#define GAME_NAMED_ENUM(Type, Underlying, LIST)                                        \
    enum class Type : Underlying { LIST(GAME_ENUM_CONSTANT) };                         \
    template <>                                                                        \
    struct EnumInfo<Type> {                                                            \
        using Enum = Type;                                                             \
        static constexpr std::string_view kTypeName = #Type;                           \
        static constexpr ::game::EnumEntry<Type> kEntries[] = {LIST(GAME_ENUM_ENTRY)}; \
    };

namespace enum_detail {
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string_view TrimSpaces(std::string_view text);
// The whole text as a decimal integer (optional sign), or nothing.
std::optional<std::int64_t> ParseDecimal(std::string_view text);
// Shared, thread-safe text cache keyed by enum type and value; `name` is empty for values that
// are not constants, which are then printed in decimal.
const std::string& CachedEnumText(std::type_index type, std::int64_t value, std::string_view name);
[[noreturn]] void ThrowUnknownName(std::string_view typeName, std::string_view text);
}  // namespace enum_detail

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return EnumInfo<E>::kEntries;
}

template <NamedEnum E>
constexpr std::int64_t EnumValue(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// Name of the first constant with this value, or nothing when the value is not a constant.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumEntries<E>())
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool HasNoneConstant() {
    for (const auto& entry : EnumEntries<E>())
        if (entry.name == "NONE") return true;
    return false;
}

// The constant named by the text (any case, surrounding spaces ignored) or by its decimal value;
// nothing when the text names no constant.
template <NamedEnum E>
std::optional<E> TryToEnum(std::string_view text) {
    text = enum_detail::TrimSpaces(text);
    for (const auto& entry : EnumEntries<E>())
        if (enum_detail::EqualsIgnoreCase(entry.name, text)) return entry.value;
    if (auto number = enum_detail::ParseDecimal(text)) {
        for (const auto& entry : EnumEntries<E>())
            if (EnumValue(entry.value) == *number) return entry.value;
    }
    return std::nullopt;
}

// Lets templates and data name any of these enums by constant as well as by number. The field
// reader finds it by argument lookup; declared beside every named enum, so every file that reads a
// field of one reads names alike.
template <NamedEnum E>
bool ParseEnumName(std::string_view text, E& value) {
    if (auto parsed = TryToEnum<E>(text)) {
        value = *parsed;
        return true;
    }
    return false;
}

// As TryToEnum, falling back to NONE; enums without NONE throw std::invalid_argument instead.
template <NamedEnum E>
E ToEnum(std::string_view text) {
    if (auto value = TryToEnum<E>(text)) return *value;
    if constexpr (HasNoneConstant<E>()) {
        return E::NONE;
    } else {
        enum_detail::ThrowUnknownName(EnumInfo<E>::kTypeName, text);
    }
}

// The constant's name (decimal text for a value that is not a constant). The reference stays valid
// for the whole run.
template <NamedEnum E>
const std::string& ToStringCached(E value) {
    return enum_detail::CachedEnumText(std::type_index(typeid(E)), EnumValue(value),
                                       EnumName(value).value_or(std::string_view{}));
}

}  // namespace game
