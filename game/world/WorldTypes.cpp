#include "game/world/WorldTypes.h"

#include "engine/core/Reflection.h"
#include "game/world/BattleManager.h"

namespace game {

void RegisterWorldTypes() {
    bb::TypeRegistry::Register<BattleManager>();
}

}  // namespace game
