// Kept apart from the type registration: only programs that link the script driver use it.
#include "game/figures/FigureDriver.h"
#include "game/shell/ShellScreenDriver.h"
#include "game/ui/GameTypes.h"
#include "game/world/WorldDriver.h"

namespace game {

void RegisterGameDriver(bb::ScriptDriver& driver) {
    RegisterFigureDriver(driver);
    RegisterShellScreenDriver(driver);
    // After the figures' driver: the registry's spawn replaces theirs and falls back to it.
    RegisterWorldDriver(driver);
}

}  // namespace game
