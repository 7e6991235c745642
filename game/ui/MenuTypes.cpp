/*
 * Registers the main menu and car-mode popups in the type registry.
 */
#include "game/ui/MenuTypes.h"

#include "game/ui/PopupCarMode.h"
#include "game/ui/PopupMenu.h"

namespace game {
void RegisterMenuTypes() {
    bb::TypeRegistry::Register<PopupMenu>();
    bb::TypeRegistry::Register<PopupCarMode>();
}
}  // namespace game
