/*
 * Checks JSON text for excessive nesting before it is parsed, turns parser failures into
 * JsonTextError, and renders values briefly for messages. ParseJsonText runs the depth scan first,
 * so the parser never sees a text that is too deep. The excerpt code looks only one level into a
 * container, so its work does not recurse with the document.
 */
#include "engine/core/JsonText.h"

namespace bb {

// The base class is built first and copies both strings, so moving them into the members
// afterwards is fine.
JsonTextError::JsonTextError(std::string source, std::string problem)
    : std::runtime_error(source.empty() ? problem : source + ": " + problem),
      source_(std::move(source)),
      problem_(std::move(problem)) {}

// One pass without recursion or allocation. With maxDepth 1, "[[1]]" returns 1, the offset of the
// second bracket.
std::size_t FindJsonNestingExcess(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            // Skips the escaped character, so \" does not end the text.
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
            continue;
        }
        switch (c) {
            case '"':
                inText = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return i;
                break;
            case ']':
            case '}':
                // Held at zero, so stray closing brackets in invalid text cannot earn credit for
                // deeper nesting later.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::string_view::npos;
}

namespace json_text_detail {

void FailParse(std::string_view source, const nlohmann::json::exception& error) {
    // nlohmann's message starts with a "[json.exception...]" tag that tells the reader nothing.
    std::string message = error.what();
    if (auto tagEnd = message.find("] "); tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
    // Only parse_error carries a byte position; other failures, such as a number out of range, are
    // reported without one.
    if (auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        message = "invalid JSON at byte " + std::to_string(parse->byte) + ": " + message;
    } else {
        message = "invalid JSON: " + message;
    }
    throw JsonTextError(std::string(source), message);
}

void FailDepth(std::string_view source, std::size_t byte, int maxDepth) {
    throw JsonTextError(std::string(source), "invalid JSON at byte " + std::to_string(byte) +
                                                 ": nested deeper than " + std::to_string(maxDepth) + " levels");
}

namespace {

// The limit counts bytes, and the "..." comes on top of it. If the limit falls inside a two-byte
// character, the cut moves back to before that character.
std::string Cut(std::string text, std::size_t maxChars) {
    if (text.size() <= maxChars) return text;
    // Never cut inside a UTF-8 sequence.
    std::size_t end = maxChars;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "...";
}

template <class J>
std::string Scalar(const J& value, std::size_t maxChars) {
    if (value.is_array()) return value.empty() ? "[]" : "[...]";
    if (value.is_object()) return value.empty() ? "{}" : "{...}";
    if (value.is_string()) {
        // Quote a bounded prefix only, so a megabyte text is not copied for a message.
        const auto& text = value.template get_ref<const typename J::string_t&>();
        // The prefix may end in the middle of a character; the replace handler below then
        // substitutes it instead of throwing.
        std::string head = text.substr(0, maxChars + 4);
        std::string quoted = J(head).dump(-1, ' ', false, J::error_handler_t::replace);
        if (head.size() < text.size()) quoted.insert(quoted.size() - 1, "...");
        return Cut(std::move(quoted), maxChars);
    }
    return Cut(value.dump(-1, ' ', false, J::error_handler_t::replace), maxChars);
}

template <class J>
std::string ExcerptOf(const J& value, std::size_t maxChars) {
    if (!value.is_array() && !value.is_object()) return Scalar(value, maxChars);
    const bool isObject = value.is_object();
    std::string text(1, isObject ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::string member = isObject ? J(it.key()).dump(-1, ' ', false, J::error_handler_t::replace) + ": " : "";
        member += Scalar(*it, maxChars);
        // The 2 leaves room for the separator. With maxChars 10, {"a":1,"b":2} takes its first
        // member (1 + 6 + 2 = 9), refuses the second (7 + 6 + 2 = 15) and gives {"a": 1, ...}.
        if (text.size() + member.size() + 2 > maxChars) {
            text += first ? "..." : ", ...";
            break;
        }
        if (!first) text += ", ";
        text += member;
        first = false;
    }
    text += isObject ? '}' : ']';
    return text;
}

}  // namespace

// nlohmann::json lists keys sorted and ordered_json in insertion order, so the two may show
// different first members.
std::string Excerpt(const nlohmann::json& value, std::size_t maxChars) { return ExcerptOf(value, maxChars); }
std::string Excerpt(const nlohmann::ordered_json& value, std::size_t maxChars) {
    return ExcerptOf(value, maxChars);
}

}  // namespace json_text_detail

}  // namespace bb
