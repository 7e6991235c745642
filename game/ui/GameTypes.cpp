/*
 * Registers the shell's types and screens first, then figures, items, world, input and menus, and
 * finally gives the loading screen a callback that creates the main menu when it is run.
 */
#include "game/ui/GameTypes.h"

#include "game/figures/FigureTypes.h"
#include "game/input/InputTypes.h"
#include "game/items/ItemTypes.h"
#include "game/shell/ScreenLoading.h"
#include "game/shell/ShellScreenTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/ui/MenuTypes.h"
#include "game/ui/PopupMenu.h"
#include "game/world/WorldTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterShellTypes();
    RegisterShellScreenTypes();
    RegisterFigureTypes();
    RegisterItemTypes();
    RegisterWorldTypes();
    RegisterInputTypes();
    RegisterMenuTypes();
    ScreenLoading::SetMainMenuOpener([] { PopupMenu::Create(); });
}

}  // namespace game
