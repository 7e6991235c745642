/*
 * Registers the pool types through their own function, then the game, GUI and photo managers, so
 * callers need one call.
 */
#include "game/shell/ShellTypes.h"

#include "game/shell/GUIManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/PhotoManager.h"
#include "game/shell/ShellPoolTypes.h"

namespace game {
void RegisterShellTypes() {
    RegisterPoolTypes();
    bb::TypeRegistry::Register<GameManager>();
    bb::TypeRegistry::Register<GUIManager>();
    bb::TypeRegistry::Register<PhotoManager>();
}
}  // namespace game
