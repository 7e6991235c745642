#pragma once
// Fuzz targets read hostile input on purpose: the log lines it earns are dropped, not printed.
#include "engine/core/Log.h"

namespace fuzz {
inline void SilenceLog() {
    static const bool once = (bb::SetLogSink([](bb::LogLevel, std::string_view) {}), true);
    (void)once;
}
}  // namespace fuzz
