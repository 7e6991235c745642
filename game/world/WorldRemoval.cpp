/*
 * Hands the physics world a callback for objects it gives up on, which tries the registry's
 * removal first and the pools second.
 */
#include "game/world/WorldRemoval.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/items/effects/EffectWorld.h"
#include "game/pools/PoolManager.h"

namespace game {

namespace {

void RemoveLostThing(bb::GameObject& root) {
    if (root.IsDestroying() || !root.activeSelf()) return;
    RemoveFromWorld(&root);
    // RemoveFromWorld may already have destroyed or deactivated the root, and then the pool step
    // must not follow.
    if (root.IsDestroying() || !root.activeSelf()) return;
    if (PoolManager* pools = PoolManager::Instance())
        pools->Kill(&root, true);
    else
        PoolManager::KillUnpooled(&root);
}

}  // namespace

void InstallWorldRemoval() {
    bb::PhysicsWorld::SetRemovalHandler(&RemoveLostThing);
}

}  // namespace game
