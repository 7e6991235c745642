/*
 * Runs a small chase on each physics step: find the nearest figure, check that it is close enough,
 * then either push towards it or go off. The isActive flag decides whether a step does anything;
 * SetActive flips it, and both disabling and going off clear it.
 */
#include "game/items/traps/BombMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/Unit.h"
#include "game/items/ItemRegistry.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void BombMove::Reflect(bb::TypeBuilder<BombMove>& t) {
    t.Base<bb::Component>();
    t.Field("isActive", &BombMove::isActive);
    t.Field("rb", &BombMove::rb);
    t.Field("RangeLockAt", &BombMove::RangeLockAt);
    t.Field("RangeActive", &BombMove::RangeActive);
    t.Field("movementForce", &BombMove::movementForce);
    t.Field("contactFilter", &BombMove::contactFilter);
    t.Field("OnActive", &BombMove::OnActive);
    t.Method("SetActive", &BombMove::SetActive);
}

void BombMove::Awake() {
    if (!rb) rb = GetComponent<bb::Rigidbody2D>();
}

void BombMove::SetActive() {
    isActive = !isActive;
}

void BombMove::OnDisable() {
    isActive = false;  // a pooled mine comes back switched off
}

void BombMove::FixedUpdate() {
    bb::Rigidbody2D* body = rb.Get();
    ItemRegistry* registry = ItemRegistry::Instance();
    if (!isActive || !body || !registry) return;
    const bb::Vec2 at = body->position();
    float dis = 0;
    Unit* target = registry->GetNearestEnemy(at, dis, true);
    // This comes before the trigger test, so a figure must be near for the mine to go off: with
    // RangeLockAt 5 and the nearest figure at 6, even an object inside RangeActive does nothing.
    if (!target || dis > RangeLockAt) return;
    if (!bb::Physics2D::OverlapCircle(at, RangeActive, contactFilter)) {
        // Scaled by the step length: a movementForce of 50 at a step of 0.02 seconds gives an
        // impulse of 1 per step. The push is purely horizontal, and a figure at the same x counts
        // as being to the right.
        const float push = movementForce * bb::Time::fixedDeltaTime();
        body->AddForce({target->PosMain().x < at.x ? -push : push, 0}, bb::ForceMode2D::Impulse);
        return;
    }
    // Cleared before the event, so the mine is already off while its listeners run.
    isActive = false;
    // A listener may remove the mine itself, so a handle is kept to tell whether anything is left
    // to remove.
    bb::Ref<bb::GameObject> self(gameObject());
    OnActive.Invoke();
    if (bb::GameObject* go = self.Get(); go && !go->IsDestroying()) RemoveFromWorld(go);
}

}  // namespace game
