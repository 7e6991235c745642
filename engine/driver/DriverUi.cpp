#include "engine/driver/DriverUi.h"

#include "engine/driver/ScriptDriver.h"
#include "engine/ui/UiDriver.h"

namespace bb {

namespace {

bool PressInterfaceElement(ScriptDriver& driver, const std::string& name, const Json& value) {
    PressResult result = PressElement(name, value);
    if (result.ok) {
        driver.RunFrames(1);
        return true;
    }
    if (result.element.is_null()) return false;  // not an interface element: maybe a world object
    throw StepError(result.error);
}

}  // namespace

void AddInterfaceHooks(ScriptDriver& driver) {
    driver.AddQuery("ui", [](GameHost&) { return ListInterfaceElements(); });
    driver.AddPressHandler(&PressInterfaceElement);
}

}  // namespace bb
