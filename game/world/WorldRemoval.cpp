#include "game/world/WorldRemoval.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/pools/PoolManager.h"
#include "game/world/BattleManager.h"

namespace game {

void RemoveFromWorld(bb::GameObject* thing) {
    if (!thing || thing->IsDestroying() || !thing->activeSelf()) return;
    if (BattleManager* registry = BattleManager::Instance()) {
        registry->ClearCacheSelected(thing);
        if (thing->IsDestroying() || !thing->activeSelf()) return;
    }
    if (PoolManager* pools = PoolManager::Instance())
        pools->Kill(thing, true);
    else
        PoolManager::KillUnpooled(thing);
}

void InstallWorldRemoval() {
    bb::PhysicsWorld::SetRemovalHandler([](bb::GameObject& root) { RemoveFromWorld(&root); });
}

}  // namespace game
