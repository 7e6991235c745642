/*
 * Checks generated identifiers for their exact text layout and for repeats, using a
 * character-by-character checker that is itself tried on a text it must refuse.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/util/Guid.h"

namespace game {
namespace {

// Lower-case hex digits with hyphens at 8, 13, 18 and 23, version nibble 4, variant 8..b.
bool IsVersion4Guid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // The comparison works both ways: a hyphen at a wrong index fails, and so does a digit
        // where a hyphen belongs.
        if (hyphen != (c == '-')) return false;
        if (!hyphen && !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) return false;
    }
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

TEST(GuidTest, IsHyphenatedVersion4WithRfcVariant) {
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        EXPECT_TRUE(IsVersion4Guid(guid)) << guid;
    }
    // Well formed except for the version: index 14 holds 1 instead of 4, so this proves the
    // checker looks at it.
    EXPECT_FALSE(IsVersion4Guid("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
}

TEST(GuidTest, DoesNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) EXPECT_TRUE(seen.insert(NewGuid()).second);
}

}  // namespace
}  // namespace game
