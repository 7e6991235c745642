#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bb {
namespace {

// Debug traces stay out of the log until switched on; the other levels always arrive.
TEST(LogTest, DebugLinesOnlyWhenSwitchedOn) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    LogDebug("trace");
    LogInfo("info");
    SetDebugLog(true);
    EXPECT_TRUE(DebugLogEnabled());
    LogDebug("trace on");
    SetDebugLog(false);
    LogDebug("trace off");
    SetLogSink(std::move(previous));
    EXPECT_EQ(lines, (std::vector<std::string>{"info", "trace on"}));
}

}  // namespace
}  // namespace bb
