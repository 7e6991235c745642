#pragma once
// The one way JSON text from outside the program (the player record, mods, config assets,
// templates, scenes, driver scripts, picture texts) becomes a document.
//
// Beyond the syntax, the reader refuses documents nested deeper than kMaxJsonDepth: a document's
// copies, comparisons and printing recurse once per level, so a hostile text of 100000 brackets
// would otherwise overflow the stack long after it was read. Numbers too large for a double are
// refused as well. Every refusal is a JsonTextError whose message names the source.
//
// JsonExcerpt renders a value for an error message: short, on one line, and never descending
// into nested lists or objects.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bb {

// Deep enough for every document the game writes (the deepest, a figure template, is ~20 levels).
inline constexpr int kMaxJsonDepth = 256;

class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::string source, std::string problem);
    const std::string& Source() const { return source_; }
    // The problem without the source: "invalid JSON at byte 12: ...".
    const std::string& Problem() const { return problem_; }

private:
    std::string source_;
    std::string problem_;
};

// The byte offset where the text first opens more than maxDepth lists/objects, or npos.
// Brackets inside texts do not count; the text need not be valid JSON.
std::size_t FindJsonNestingExcess(std::string_view text, int maxDepth = kMaxJsonDepth);

namespace json_text_detail {
[[noreturn]] void FailParse(std::string_view source, const nlohmann::json::exception& error);
[[noreturn]] void FailDepth(std::string_view source, std::size_t byte, int maxDepth);
std::string Excerpt(const nlohmann::json& value, std::size_t maxChars);
std::string Excerpt(const nlohmann::ordered_json& value, std::size_t maxChars);
}  // namespace json_text_detail

// Parses `text` read from `source` ("Config/DataMod", "script /tmp/a.json", "stored GAMERDATA").
// Throws JsonTextError on bad syntax, nesting deeper than maxDepth or a number out of range.
template <class J = nlohmann::json>
J ParseJsonText(std::string_view text, std::string_view source, int maxDepth = kMaxJsonDepth) {
    if (std::size_t byte = FindJsonNestingExcess(text, maxDepth); byte != std::string_view::npos)
        json_text_detail::FailDepth(source, byte, maxDepth);
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        json_text_detail::FailParse(source, error);
    }
}

// As ParseJsonText, but a refusal returns nothing and, when asked, the message in *error.
template <class J = nlohmann::json>
std::optional<J> TryParseJsonText(std::string_view text, std::string_view source, std::string* error = nullptr) {
    try {
        return ParseJsonText<J>(text, source);
    } catch (const JsonTextError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// A short, flat rendering of a value for messages: scalars as JSON (texts cut), lists and objects
// by their first members with nested containers shown as [...] / {...}.
inline std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 60) {
    return json_text_detail::Excerpt(value, maxChars);
}
inline std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars = 60) {
    return json_text_detail::Excerpt(value, maxChars);
}

}  // namespace bb
