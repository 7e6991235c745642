#include "game/pools/PoolExtension.h"

namespace game {

namespace {

// Where an interface copy takes its position. Interface elements will set their anchored position
// here once the widget layer exists; until then the local position stands in for it.
void PlaceInterfaceElement(bb::GameObject& copy, bb::Vec3 uiPosition) {
    copy.transform().SetLocalPosition(uiPosition);
}

}  // namespace

bb::GameObject* Spawn(const bb::Template* tmpl, bb::Vec3 worldPosition, bb::Transform* parent) {
    return PoolManager::Current().Spawn(tmpl, worldPosition, parent, true);
}

bb::GameObject* SpawnLocal(const bb::Template* tmpl, bb::Vec3 LocalPosition, bb::Transform* parent) {
    bb::GameObject* copy = PoolManager::Current().Spawn(tmpl, {}, parent, true);
    if (copy) copy->transform().SetLocalPosition(LocalPosition);
    return copy;
}

bb::GameObject* UISpawn(const bb::Template* tmpl, bb::Vec2 uiPosition, bb::Transform* parent) {
    bb::GameObject* copy = PoolManager::Current().Spawn(tmpl, {}, parent, true);
    // The 2D variant keeps the depth the copy got from its placement.
    if (copy) PlaceInterfaceElement(*copy, {uiPosition, copy->transform().localPosition().z});
    return copy;
}

bb::GameObject* UISpawn(const bb::Template* tmpl, bb::Vec3 uiPosition, bb::Transform* parent) {
    bb::GameObject* copy = PoolManager::Current().Spawn(tmpl, {}, parent, true);
    if (copy) PlaceInterfaceElement(*copy, uiPosition);
    return copy;
}

void Despawn(bb::GameObject* obj) {
    if (PoolManager* manager = PoolManager::Instance())
        manager->Kill(obj);
    else
        PoolManager::KillUnpooled(obj);
}

void DespawnDelay(bb::GameObject* obj, float duration) {
    PoolManager::Current().KillDelay(obj, duration);
}

void DestroyAllChildWithPool(bb::Transform& transform) {
    while (transform.childCount() > 0) {
        bb::GameObject* child = transform.GetChild(0)->gameObject();
        child->transform().SetParent(nullptr);
        Despawn(child);
    }
}

}  // namespace game
