/*
 * Raises OnColliderEnter when a collision begins, provided the switch is on and the other object's
 * layer is in HitLayer.
 */
#include "game/items/ColliderTrigerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void ColliderTrigerEvent::Reflect(bb::TypeBuilder<ColliderTrigerEvent>& t) {
    t.Base<bb::Component>();
    t.Field("OnColliderEnter", &ColliderTrigerEvent::OnColliderEnter);
    t.Field("HitLayer", &ColliderTrigerEvent::HitLayer);
    t.Field("IsAlowTrigger", &ColliderTrigerEvent::IsAlowTrigger);
    t.Method("AlowTrigger", &ColliderTrigerEvent::AlowTrigger);
}

void ColliderTrigerEvent::OnCollisionEnter2D(const bb::Collision2D& collision) {
    if (!IsAlowTrigger || !collision.gameObject) return;
    // HitLayer is a bit mask while layer is an index: 64 (1 << 6) admits layer 6, and the default
    // 0 admits none.
    if (Contains(HitLayer, collision.gameObject->layer)) OnColliderEnter.Invoke();
}

}  // namespace game
