#include "game/startup/GameTypes.h"

#include "game/figures/FigureTypes.h"
#include "game/input/InputTypes.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenTypes.h"
#include "game/startup/ShellTypes.h"
#include "game/ui/MenuTypes.h"
#include "game/ui/PopupMenu.h"

namespace game {

void RegisterGameTypes() {
    RegisterShellTypes();
    RegisterShellScreenTypes();
    RegisterFigureTypes();
    RegisterInputTypes();
    RegisterMenuTypes();
    ScreenLoading::SetMainMenuOpener([] { PopupMenu::Create(); });
}

}  // namespace game
