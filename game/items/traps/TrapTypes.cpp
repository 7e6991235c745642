/*
 * Makes the trap behaviours known to the type registry in one call. Register is a template on the
 * concrete class, so each class header is included here, and FireTrigger.h supplies two of them. A
 * new trap behaviour needs both its include and its own line below.
 */
#include "game/items/traps/TrapTypes.h"

#include "engine/core/Reflection.h"
#include "game/items/traps/BombMove.h"
#include "game/items/traps/ClusterBomb.h"
#include "game/items/traps/FireTrigger.h"
#include "game/items/traps/SpawnBomb.h"
#include "game/items/traps/SpawnRandomItem.h"
#include "game/items/traps/ThornBomb.h"
#include "game/items/traps/TrapObject.h"
#include "game/items/traps/TriggerFireRange.h"

namespace game {

void RegisterTrapTypes() {
    bb::TypeRegistry::Register<ClusterBomb>();
    bb::TypeRegistry::Register<ThornBomb>();
    bb::TypeRegistry::Register<BombMove>();
    bb::TypeRegistry::Register<SpawnBomb>();
    bb::TypeRegistry::Register<SpawnRandomItem>();
    bb::TypeRegistry::Register<TrapObject>();
    bb::TypeRegistry::Register<FireTrigger>();
    bb::TypeRegistry::Register<FreezeTrigger>();
    bb::TypeRegistry::Register<TriggerFireRange>();
}

}  // namespace game
