/*
 * Checks the conversion between UTC times and their text form in both directions. Expected values
 * are built with std::chrono calendar types, near-miss texts must yield an empty result, and
 * address comparison shows that equal texts share one cached entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/util/DateTimeText.h"

namespace game {
namespace {

using namespace std::chrono;

TEST(DateTimeTextTest, FormatsAndParsesUtcSeconds) {
    const DateTime time = sys_days{2025y / March / 5} + 14h + 7min + 9s;
    EXPECT_EQ(FormatDateTime(time), "2025-03-05T14:07:09Z");
    EXPECT_EQ(ParseDateTime("2025-03-05T14:07:09Z"), time);
    EXPECT_EQ(ParseDateTime(FormatDateTime(sys_days{2024y / February / 29})),
              sys_days{2024y / February / 29});
    // The text form has no fraction of a second, so the clock is floored to whole seconds;
    // otherwise the parsed value would differ from now.
    const DateTime now = floor<seconds>(system_clock::now());
    EXPECT_EQ(ParseDateTime(FormatDateTime(now)), now);
    EXPECT_TRUE(ParseDateTime(UtcNowText()).has_value());
}

TEST(DateTimeTextTest, RejectsOtherTexts) {
    // Shape and calendar are both checked: February 30 fails although 30 is a valid day number in
    // other months, and hour 24 is refused even at exactly 24:00:00.
    const std::vector<std::string> bad = {"",
                                          "NONE",
                                          "2025-03-05 14:07:09Z",
                                          "2025-03-05T14:07:09",
                                          "2025-02-30T00:00:00Z",
                                          "2025-13-01T00:00:00Z",
                                          "2025-03-05T24:00:00Z",
                                          "2025-03-05T14:60:00Z",
                                          "2025-03-05T14:07:09Zx",
                                          "20x5-03-05T14:07:09Z"};
    for (const auto& text : bad) EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
}

TEST(DateTimeTextTest, CachedParseReturnsTheSameEntryPerText) {
    const auto& first = ToDateTimeCached("2030-01-01T00:00:00Z");
    // A separately built string shows that the entry is found by content, not by the argument's
    // address.
    const auto& again = ToDateTimeCached(std::string("2030-01-01T00:00:00Z"));
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, sys_days{2030y / January / 1});
    EXPECT_FALSE(ToDateTimeCached("NONE").has_value());
}

}  // namespace
}  // namespace game
