/*
 * Keeps a list of the colliders inside the beam's trigger and steers their bodies towards a hold
 * point on each physics step. Enter and exit events maintain collidersStay, FixedUpdate reads it,
 * and disabling the beam empties it. Gravity is switched off in FixedUpdate, not on entry, so the
 * exit and release paths have to switch it back on.
 */
#include "game/vehicles/SaucerBeam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void SaucerBeam::Reflect(bb::TypeBuilder<SaucerBeam>& t) {
    t.Field("targetMask", &SaucerBeam::targetMask)
        .Field("holdPoint", &SaucerBeam::holdPoint)
        .Field("pull", &SaucerBeam::pull)
        .Field("damping", &SaucerBeam::damping);
}

void SaucerBeam::PruneColliders() {
    std::erase_if(collidersStay, [](const bb::Ref<bb::Collider2D>& c) { return !c.Get(); });
}

void SaucerBeam::OnTriggerEnter2D(bb::Collider2D& other) {
    // Triggers are ignored, so only solid colliders on a targetMask layer are listed.
    if (other.isTrigger() || !bb::Physics2D::Contains(targetMask, other.gameObject()->layer)) return;
    for (const bb::Ref<bb::Collider2D>& c : collidersStay)
        if (c.Get() == &other) return;
    collidersStay.emplace_back(&other);
}

void SaucerBeam::OnTriggerExit2D(bb::Collider2D& other) {
    for (auto it = collidersStay.begin(); it != collidersStay.end(); ++it) {
        if (it->Get() != &other) continue;
        // If another collider of the same body is still listed, the next FixedUpdate sets the
        // gravity back to 0.
        if (bb::Rigidbody2D* body = other.attachedRigidbody()) body->SetGravityScale(1);
        collidersStay.erase(it);
        return;
    }
}

void SaucerBeam::FixedUpdate() {
    if (collidersStay.empty()) return;
    // Must come before the loop, which dereferences each entry without a null test.
    PruneColliders();
    const bb::Vec2 hold = (holdPoint ? holdPoint->position() : transform().position()).xy();
    const float dt = bb::Time::fixedDeltaTime();
    for (const bb::Ref<bb::Collider2D>& ref : collidersStay) {
        bb::Rigidbody2D* body = ref->attachedRigidbody();
        if (!body || body->bodyType() != bb::RigidbodyType2D::Dynamic) continue;
        body->SetGravityScale(0);
        const bb::Vec2 v = body->velocity();
        const bb::Vec2 towards = hold - body->position();
        // A damped spring: a resting body 2 units away with pull 6 gains 2 * 6 * 0.02 = 0.24 units
        // per second in a 0.02 s step.
        body->SetVelocity(v + (towards * pull - v * damping) * dt);
    }
}

void SaucerBeam::OnDisable() {
    ReleaseAll();
}

// Destroyed colliders are tolerated here because no prune runs first.
void SaucerBeam::ReleaseAll() {
    for (const bb::Ref<bb::Collider2D>& ref : collidersStay)
        if (bb::Collider2D* c = ref.Get())
            if (bb::Rigidbody2D* body = c->attachedRigidbody()) body->SetGravityScale(1);
    collidersStay.clear();
}

}  // namespace game
