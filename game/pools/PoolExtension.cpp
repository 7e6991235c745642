#include "game/pools/PoolExtension.h"

#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// An interface copy takes the position as its anchored position (measured from its anchors, as
// the layout places it); the depth, when given, goes to its local z. A copy that is no interface
// element stays where the spawn put it.
void PlaceInterfaceElement(bb::GameObject& copy, bb::Vec2 uiPosition, const float* depth) {
    auto* rect = copy.GetComponent<bb::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition(uiPosition);
    if (depth) {
        bb::Vec3 local = copy.transform().localPosition();
        copy.transform().SetLocalPosition({local.x, local.y, *depth});
    }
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
    if (copy) PlaceInterfaceElement(*copy, uiPosition, nullptr);
    return copy;
}

bb::GameObject* UISpawn(const bb::Template* tmpl, bb::Vec3 uiPosition, bb::Transform* parent) {
    bb::GameObject* copy = PoolManager::Current().Spawn(tmpl, {}, parent, true);
    if (copy) PlaceInterfaceElement(*copy, uiPosition.xy(), &uiPosition.z);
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
