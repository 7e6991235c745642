/*
 * Registers the pool manager, the object manager and the small components listed with them in the
 * type registry, as one step that the shell's own registration calls first.
 */
#include "game/shell/ShellPoolTypes.h"

#include "engine/core/Reflection.h"
#include "game/shell/DestroySelfTimer.h"
#include "game/shell/MatchSortingParent.h"
#include "game/shell/ObjectManager.h"
#include "game/shell/PoolManager.h"
#include "game/shell/TrailClearWithPool.h"

namespace game {

void RegisterPoolTypes() {
    bb::TypeRegistry::Register<PoolManager>();
    bb::TypeRegistry::Register<DestroySelfTimer>();
    bb::TypeRegistry::Register<ObjectManager>();
    bb::TypeRegistry::Register<TrailClearWithPool>();
    bb::TypeRegistry::Register<MatchSortingParent>();
}

}  // namespace game
