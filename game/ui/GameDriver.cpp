// Kept apart from the type registration: only programs that link the script driver use it.
#include "game/figures/FigureDriver.h"
#include "game/shell/SaveDriver.h"
#include "game/shell/ShellScreenDriver.h"
#include "game/ui/GameTypes.h"

namespace game {

void RegisterGameDriver(bb::ScriptDriver& driver) {
    RegisterFigureDriver(driver);
    RegisterShellScreenDriver(driver);
    RegisterSaveDriver(driver);
}

}  // namespace game
