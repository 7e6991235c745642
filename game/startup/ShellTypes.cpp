/*
 * Registers the pool types through their own function, then the game, GUI and photo managers, so
 * callers need one call.
 */
#include "game/startup/ShellTypes.h"

#include "game/screens/GUIManager.h"
#include "game/save/GameManager.h"
#include "game/resources/PhotoManager.h"
#include "game/pools/PoolTypes.h"

namespace game {
void RegisterShellTypes() {
    RegisterPoolTypes();
    bb::TypeRegistry::Register<GameManager>();
    bb::TypeRegistry::Register<GUIManager>();
    bb::TypeRegistry::Register<PhotoManager>();
}
}  // namespace game
