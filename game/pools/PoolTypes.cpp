/*
 * Makes five component classes known to the engine's type registry, one call per class, so a
 * further pool component needs its own line in this function.
 */
#include "game/pools/PoolTypes.h"

#include "engine/core/Reflection.h"
#include "game/pools/DestroySelfTimer.h"
#include "game/pools/MatchSortingParent.h"
#include "game/pools/ObjectManager.h"
#include "game/pools/PoolManager.h"
#include "game/pools/TrailClearWithPool.h"

namespace game {

void RegisterPoolTypes() {
    bb::TypeRegistry::Register<PoolManager>();
    bb::TypeRegistry::Register<DestroySelfTimer>();
    bb::TypeRegistry::Register<ObjectManager>();
    bb::TypeRegistry::Register<TrailClearWithPool>();
    bb::TypeRegistry::Register<MatchSortingParent>();
}

}  // namespace game
