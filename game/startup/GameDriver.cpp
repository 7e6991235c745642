// The game's driver steps and queries: each module that has some registers them here.
#include "game/figures/FigureDriver.h"
#include "game/screens/ScreenDriver.h"
#include "game/startup/GameTypes.h"

namespace game {

void RegisterGameDriver(bb::ScriptDriver& driver) {
    RegisterFigureDriver(driver);
    RegisterScreenDriver(driver);
}

}  // namespace game
