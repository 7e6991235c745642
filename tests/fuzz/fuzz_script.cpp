// Driver scripts: the text goes through the reader, and every step's arguments through the driver's
// argument readers, which either accept a value or refuse it with a StepError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/JsonText.h"
#include "tests/fuzz/FuzzQuiet.h"
#include "engine/driver/ScriptDriver.h"

namespace {

void ReadArguments(const bb::Json& value) {
    using bb::ScriptDriver;
    (void)ScriptDriver::Shown(value);
    try {
        (void)ScriptDriver::ReadPoint(value, "point");
    } catch (const bb::StepError&) {
    }
    try {
        (void)ScriptDriver::ReadNumber(value, "number", -1e6, 1e6);
    } catch (const bb::StepError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bb::Json script;
    try {
        script = bb::ParseJsonText(text, "script");
    } catch (const bb::JsonTextError&) {
        return 0;
    }
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) return 0;
    for (const bb::Json& step : script["steps"]) {
        ReadArguments(step);
        if (!step.is_object()) continue;
        for (const auto& [key, args] : step.items()) {
            ReadArguments(args);
            try {
                (void)bb::ScriptDriver::ReadSpace(step, args);
            } catch (const bb::StepError&) {
            }
            if (args.is_object())
                for (const auto& [name, inner] : args.items()) ReadArguments(inner);
        }
    }
    return 0;
}
