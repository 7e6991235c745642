/*
 * Turns UTC times into fixed-width text and back, to the second. Parsing checks the shape first,
 * then the digits and clock ranges, and leaves the calendar check to std::chrono. ToDateTimeCached
 * keeps each result, including failed ones, in one map shared by all threads and guarded by a
 * shared mutex.
 */
#include "game/util/DateTimeText.h"

#include <cstdio>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace game {

namespace {

constexpr std::size_t kTextLength = 20;  // "YYYY-MM-DDTHH:MM:SSZ"

// Digits at [pos, pos + count) as a number, or -1 when any is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Reads fixed positions up to 19, so the caller must have checked the length first.
bool SeparatorsMatch(std::string_view text) {
    return text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
           text[19] == 'Z';
}

struct DateCache {
    std::shared_mutex mutex;
    std::unordered_map<std::string, std::optional<DateTime>> parsed;
};

// Built on first use; initialisation of a function's static is thread-safe.
DateCache& Cache() {
    static DateCache cache;
    return cache;
}

}  // namespace

std::string FormatDateTime(DateTime time) {
    using namespace std::chrono;
    // floor goes to the earlier midnight even before 1970, so the time of day is never negative:
    // one second before the epoch gives 1969-12-31 and 23:59:59.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string UtcNowText() {
    return FormatDateTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != kTextLength || !SeparatorsMatch(text)) return std::nullopt;
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Month and day were only checked for being digits. This refuses month 13, day 00 or February
    // 30, and knows leap years.
    if (!date.ok()) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

const std::optional<DateTime>& ToDateTimeCached(std::string_view text) {
    DateCache& cache = Cache();
    const std::string key(text);
    {
        // Known texts need only the shared lock, so readers do not block each other. It is
        // released before the exclusive lock, as a shared lock cannot be upgraded.
        std::shared_lock lock(cache.mutex);
        auto it = cache.parsed.find(key);
        if (it != cache.parsed.end()) return it->second;
    }
    std::unique_lock lock(cache.mutex);
    // Another thread may have added the text between the two locks; try_emplace then keeps that
    // entry. Entries are never erased and map nodes do not move, which keeps returned references
    // valid.
    return cache.parsed.try_emplace(key, ParseDateTime(text)).first->second;
}

}  // namespace game
