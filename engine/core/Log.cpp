/*
 * Sends each line to the installed sink or, without one, to stderr; the debug filter comes first,
 * so sinks miss dropped lines too.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace bb {

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
bool debugLog = false;
}  // namespace

void SetDebugLog(bool on) { debugLog = on; }
bool DebugLogEnabled() { return debugLog; }

void Log(LogLevel level, std::string_view text) {
    if (level == LogLevel::Debug && !debugLog) return;
    if (Sink()) {
        Sink()(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null byte, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

}  // namespace bb
