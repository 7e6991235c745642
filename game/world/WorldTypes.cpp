/*
 * Adds the two battle manager components to the type registry, which makes them known to
 * reflection.
 */
#include "game/world/WorldTypes.h"

#include "engine/core/Reflection.h"
#include "game/world/BattleManager.h"
#include "game/world/BattleModeManager.h"

namespace game {

void RegisterWorldTypes() {
    bb::TypeRegistry::Register<BattleManager>();
    bb::TypeRegistry::Register<BattleModeManager>();
}

}  // namespace game
