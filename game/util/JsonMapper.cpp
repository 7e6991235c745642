/*
 * Supplies the error reporting and number conversions that the header's mapping templates call,
 * and the step from text to a JSON tree. Bad values end in Fail, which renders the chain of paths
 * into text and throws; FailKind adds a description of what was found. Syntax errors are turned
 * into the same exception type, so a caller has one type to catch for both.
 */
#include "game/util/JsonMapper.h"

#include <charconv>
#include <vector>

namespace game {

std::string JsonPath::ToString() const {
    std::vector<const JsonPath*> chain;
    // Walks from the innermost step outwards, so the chain is collected backwards and printed in
    // reverse. The document itself has no key and no index and is left out.
    for (const JsonPath* p = this; p != nullptr; p = p->parent)
        if (p->isIndex || !p->key.empty()) chain.push_back(p);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonPath& step = **it;
        if (step.isIndex) {
            // Appended piece by piece: g++ 12 at -O2 misreads "[" + std::to_string(...) as an
            // overlapping copy (-Wrestrict, a known false positive of its string inlining).
            text += '[';
            text += std::to_string(step.index);
            text += ']';
        } else {
            if (!text.empty()) text += '.';
            text += step.key;
        }
    }
    return text;
}

// The base class is built first, so it reads both texts before they are moved into the members.
// Path "a.b" with problem "x" gives: at "a.b": x.
JsonMapError::JsonMapError(std::string path, std::string problem)
    : std::runtime_error(path.empty() ? problem : "at \"" + path + "\": " + problem),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

namespace json_detail {

namespace {

// Numbers and booleans are shown by value, texts and containers only by kind, so a message never
// carries their contents.
std::string Describe(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return json.dump();
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

}  // namespace

void Fail(const JsonPath& path, const std::string& problem) {
    throw JsonMapError(path.ToString(), problem);
}

void FailKind(const JsonPath& path, std::string_view what, const Json& found) {
    Fail(path, "expected " + std::string(what) + ", found " + Describe(found));
}

double ShortestDecimal(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back to the same float.
    // Parsing them as a double gives 0.1 for 0.1f, where a plain widening gives about 0.100000001.
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

std::int64_t ReadInteger(const Json& json, const JsonPath& path, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    // is_number_integer is also true for unsigned values, so those are excluded here and get their
    // own branch.
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number_unsigned()) {
        auto raw = json.get<std::uint64_t>();
        // Compared while still unsigned: a value above the signed 64-bit maximum would turn
        // negative in the cast below.
        if (raw > static_cast<std::uint64_t>(max)) Fail(path, "integer " + json.dump() + " is out of range");
        value = static_cast<std::int64_t>(raw);
    } else if (json.is_number_float()) {
        // Whole numbers written with a fraction ("3.0") are still integers.
        double number = json.get<double>();
        // 3.5 is refused as the wrong kind, while 3.0 goes on to the range check, which must come
        // before the cast.
        if (std::trunc(number) != number) FailKind(path, "an integer", json);
        if (number < static_cast<double>(min) || number > static_cast<double>(max))
            Fail(path, "integer " + json.dump() + " is out of range");
        value = static_cast<std::int64_t>(number);
    } else {
        FailKind(path, "an integer", json);
    }
    if (value < min || value > max) Fail(path, "integer " + json.dump() + " is out of range");
    return value;
}

}  // namespace json_detail

Json ParseJsonText(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // nlohmann's message starts with an "[json.exception...]" tag that tells the player nothing.
        std::string message = error.what();
        if (auto tagEnd = message.find("] "); tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
        throw JsonMapError({}, "invalid JSON at byte " + std::to_string(error.byte) + ": " + message);
    }
}

}  // namespace game
