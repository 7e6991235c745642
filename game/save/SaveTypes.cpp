/*
 * Registers the GameManager component with the engine's type registry.
 */
#include "game/save/SaveTypes.h"

#include "game/save/GameManager.h"

namespace game {
void RegisterSaveTypes() {
    bb::TypeRegistry::Register<GameManager>();
}
}  // namespace game
