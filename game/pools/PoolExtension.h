#pragma once
// The shortcuts every system spawns and returns pooled objects through. They go to the scene's
// PoolManager (made on demand when the scene has none).
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/pools/DataPool.h"
#include "game/pools/PoolManager.h"

namespace game {

// An active copy at the world position under parent.
bb::GameObject* Spawn(const bb::Template* tmpl, bb::Vec3 worldPosition, bb::Transform* parent = nullptr);
// An active copy under parent at the given local position.
bb::GameObject* SpawnLocal(const bb::Template* tmpl, bb::Vec3 LocalPosition, bb::Transform* parent);
// An active interface copy under parent at the given position on the interface.
bb::GameObject* UISpawn(const bb::Template* tmpl, bb::Vec2 uiPosition, bb::Transform* parent);
bb::GameObject* UISpawn(const bb::Template* tmpl, bb::Vec3 uiPosition, bb::Transform* parent);
// Back to its pool (objects no pool handed out are destroyed).
void Despawn(bb::GameObject* obj);
// Back to its pool after `duration` seconds of game time.
void DespawnDelay(bb::GameObject* obj, float duration);

template <class T>
DataPool<T> SpawnSpecial(const bb::Template* tmpl, bb::Vec3 position, bb::Transform* parent = nullptr,
                         bool isActive = true) {
    return PoolManager::Current().SpawnSpecial<T>(tmpl, position, parent, isActive);
}

// Empties a container: every child is detached and returned to the pools.
void DestroyAllChildWithPool(bb::Transform& transform);

}  // namespace game
