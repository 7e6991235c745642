#pragma once
// Reading enum constants by name (templates write "VisibleInsideMask", "bilinear", ...).
#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace bb::enumtext {

inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Sets value to the constant whose name matches text (any case); false when none does.
template <class E, size_t N>
bool Parse(std::string_view text, E& value, const std::pair<const char*, E> (&names)[N]) {
    for (const auto& [name, constant] : names)
        if (SameName(text, name)) {
            value = constant;
            return true;
        }
    return false;
}

}  // namespace bb::enumtext
