/*
 * Turns a bomb into a field that drags bodies towards its centre. Use freezes and disables the
 * bomb body, sizes the trigger and starts the lifetime; from then on each physics step looks up
 * the colliders in range and pushes their bodies with PullOn. isUse gates all of this, and
 * OnDisable clears it so that a pooled bomb can be used again.
 */
#include "game/items/effects/BlackHole.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void BlackHole::Reflect(bb::TypeBuilder<BlackHole>& t) {
    t.Base<EffectBase>();
    t.Field("LayerValid", &BlackHole::LayerValid);
    t.Field("intensity", &BlackHole::intensity);
    t.Field("DurationAlive", &BlackHole::DurationAlive);
    t.Field("Collider", &BlackHole::Collider);
    t.Field("ShowFX", &BlackHole::ShowFX);
    t.Field("Main", &BlackHole::Main);
    t.Field("isUse", &BlackHole::isUse);
    t.Field("colliders", &BlackHole::colliders);
    t.Field("isTornado", &BlackHole::isTornado);
    t.Field("center", &BlackHole::center);
}

void BlackHole::Use() {
    if (isUse) return;
    // The bomb body is stopped and frozen so the hole stays in place, and its collider goes off so
    // that nothing bumps into it.
    if (bb::Collider2D* main = Main.Get()) {
        if (bb::Rigidbody2D* rb = main->attachedRigidbody()) {
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
            rb->SetConstraints(bb::RigidbodyConstraints2D::FreezeAll);
        }
        main->SetEnabled(false);
    }
    bb::CircleCollider2D* trigger = Collider.Get();
    for (const bb::Ref<bb::Collider2D>& own : colliders)
        if (own && trigger) bb::Physics2D::IgnoreCollision(own.Get(), trigger);
    isUse = true;
    // The trigger gets the same radius as the overlap query in FixedUpdate.
    if (trigger) trigger->SetRadius(range);
    StartCoroutine(EndOfLife());
    if (ShowFX) ShowEffect(transform().position());
}

// The pull falls off with distance as intensity / r. With intensity 10 and a body 2 to the right
// of the centre it is (-5, 0); a tornado doubles that and adds 5 upwards, giving (-10, 5).
bb::Vec2 BlackHole::PullOn(bb::Vec2 bodyPos) const {
    const bb::Vec2 c = center ? center->position().xy() : transform().position().xy();
    const bb::Vec2 v = c - bodyPos;
    const float r = v.Length();
    // At the centre there is no direction, and dividing by r would blow up.
    if (r < 0.00001f) return {};
    const bb::Vec2 n = v / r;
    bb::Vec2 force = n * (intensity / r);
    if (isTornado) force = force + n * (intensity / r) + bb::Vec2{0, intensity / r};
    return force;
}

void BlackHole::FixedUpdate() {
    if (!isUse) return;
    const bb::Vec2 c = center ? center->position().xy() : transform().position().xy();
    std::vector<bb::Collider2D*> found = bb::Physics2D::OverlapCircleAll(c, range, LayerValid);
    for (bb::Collider2D* collider : found) {
        // The hole's own trigger, the bomb body and the listed colliders take no pull.
        if (!collider || collider == Collider.Get() || collider == Main.Get()) continue;
        if (std::any_of(colliders.begin(), colliders.end(),
                        [&](const bb::Ref<bb::Collider2D>& own) { return own.Get() == collider; }))
            continue;
        // Only a rigidbody on the collider's own object counts; a collider without one there is
        // skipped.
        bb::Rigidbody2D* rb = collider->gameObject()->GetComponent<bb::Rigidbody2D>();
        if (!rb || rb->gameObject() == gameObject()) continue;
        rb->AddForce(PullOn(rb->position()), bb::ForceMode2D::Force);
    }
}

bb::Coroutine BlackHole::EndOfLife() {
    co_await bb::WaitForSeconds{DurationAlive};
    RemoveFromWorld(gameObject());
}

void BlackHole::OnDisable() {
    // Back in the pool it is armed again, its bomb body whole.
    if (!isUse) return;
    isUse = false;
    if (bb::Collider2D* main = Main.Get()) {
        main->SetEnabled(true);
        if (bb::Rigidbody2D* rb = main->attachedRigidbody())
            rb->SetConstraints(bb::RigidbodyConstraints2D::None);
    }
}

}  // namespace game
