/*
 * Hands removed objects to the live PoolManager, or to its static KillUnpooled when Instance()
 * gives none, so a removal never creates a manager.
 */
#include "game/pools/WorldRemoval.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/pools/PoolManager.h"

namespace game {

void RemoveFromWorld(bb::GameObject* thing) {
    if (PoolManager* pools = PoolManager::Instance())
        pools->Kill(thing, true);
    else
        PoolManager::KillUnpooled(thing);
}

void InstallWorldRemoval() {
    bb::PhysicsWorld::SetRemovalHandler([](bb::GameObject& root) { RemoveFromWorld(&root); });
}

}  // namespace game
