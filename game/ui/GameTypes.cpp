#include "game/ui/GameTypes.h"

#include "game/figures/FigureTypes.h"
#include "game/input/InputTypes.h"
#include "game/shell/ScreenLoading.h"
#include "game/shell/ShellScreenTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/WorldRemoval.h"
#include "game/ui/MenuTypes.h"
#include "game/ui/PopupMenu.h"

namespace game {

void RegisterGameTypes() {
    RegisterShellTypes();
    RegisterShellScreenTypes();
    RegisterFigureTypes();
    RegisterInputTypes();
    RegisterMenuTypes();
    InstallWorldRemoval();
    ScreenLoading::SetMainMenuOpener([] { PopupMenu::Create(); });
}

}  // namespace game
