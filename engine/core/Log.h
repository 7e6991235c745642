#pragma once
// Plain log lines to stderr; tests may capture them.
#include <functional>
#include <string>
#include <string_view>

namespace bb {

enum class LogLevel { Debug, Info, Warning, Error };

// Debug lines (per-contact traces and the like) are dropped unless switched on (--verbose):
// they would flood the log in a busy world.
void SetDebugLog(bool on);
bool DebugLogEnabled();

void Log(LogLevel level, std::string_view text);
inline void LogDebug(std::string_view text) { Log(LogLevel::Debug, text); }
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

// Replaces where log lines go (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace bb
