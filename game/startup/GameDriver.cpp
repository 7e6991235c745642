// Kept apart from the type registration: only programs that link the script driver use it.
#include "game/figures/FigureDriver.h"
#include "game/screens/ScreenDriver.h"
#include "game/startup/GameTypes.h"

namespace game {

void RegisterGameDriver(bb::ScriptDriver& driver) {
    RegisterFigureDriver(driver);
    RegisterShellScreenDriver(driver);
}

}  // namespace game
