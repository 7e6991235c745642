#pragma once
// The game's UTC date-time text, as used inside generated ids ("UserID", "modID", ...):
// "2025-03-05T14:07:09Z". Ids only need it to be unique together with a GUID.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using DateTime = std::chrono::sys_seconds;

std::string FormatDateTime(DateTime time);
std::string UtcNowText();

// The time named by the text, or nothing when it is not in the format above (or names no real date).
std::optional<DateTime> ParseDateTime(std::string_view text);

// ParseDateTime, cached per text; thread-safe. The reference stays valid for the whole run.
const std::optional<DateTime>& ToDateTimeCached(std::string_view text);

}  // namespace game
