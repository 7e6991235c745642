/*
 * Holds the parts of the enum text support that do not depend on the enum type, so the templates
 * in the header stay thin. TryToEnum trims the text, compares it with each name ignoring case, and
 * then tries it as a decimal number. ToStringCached ends in CachedEnumText, whose texts are kept
 * per enum type and value for all threads.
 */
#include "game/util/EnumNames.h"

#include <cctype>
#include <charconv>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace game::enum_detail {

namespace {

char LowerAscii(char c) {
    // The cast matters: tolower is undefined for negative values, which a plain char may hold.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

struct TextCache {
    std::shared_mutex mutex;
    // Nodes of unordered maps never move, so handed-out references stay valid.
    std::unordered_map<std::type_index, std::unordered_map<std::int64_t, std::string>> texts;
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Returns a narrower view of the same characters, so the caller's text must outlive it. Text made
// only of spaces becomes empty.
std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    // from_chars accepts a leading minus but not a plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: a number too large for 64 bits sets the error, while "12x" parses as
    // 12 but stops before the end.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const std::string& CachedEnumText(std::type_index type, std::int64_t value, std::string_view name) {
    TextCache& cache = Cache();
    {
        std::shared_lock lock(cache.mutex);
        auto typeIt = cache.texts.find(type);
        if (typeIt != cache.texts.end()) {
            // Looks up with find, because operator[] could insert and so change the map under a
            // shared lock.
            auto it = typeIt->second.find(value);
            if (it != typeIt->second.end()) return it->second;
        }
    }
    std::unique_lock lock(cache.mutex);
    auto& texts = cache.texts[type];
    // Searched again, since another thread may have stored the text between the locks.
    auto it = texts.find(value);
    // Without a name the number is the text, so 7 becomes "7". The first text stored for a value
    // stays.
    if (it == texts.end())
        it = texts.emplace(value, name.empty() ? std::to_string(value) : std::string(name)).first;
    return it->second;
}

// ToEnum gets here only for enums without a NONE constant to fall back on.
void ThrowUnknownName(std::string_view typeName, std::string_view text) {
    throw std::invalid_argument("\"" + std::string(text) + "\" names no " + std::string(typeName) +
                                " constant");
}

}  // namespace game::enum_detail
