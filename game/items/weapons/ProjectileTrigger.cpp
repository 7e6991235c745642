/*
 * Carries a pooled bullet through one flight: OnSpawn resets its state, FixedUpdate casts a ray
 * along the path flown since the last step, and Update counts the time in flight or stuck. Ray
 * hits and trigger contacts both go to Meet in the base class. finished_ and IsFixed guard both
 * ways, so a spent or stuck bullet meets nothing more.
 */
#include "game/items/weapons/ProjectileTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/pools/PoolExtension.h"

namespace game {

void ProjectileTrigger::Reflect(bb::TypeBuilder<ProjectileTrigger>& t) {
    t.Base<PenetratingShot>();
    t.Field("LifeTime", &ProjectileTrigger::LifeTime);
}

void ProjectileTrigger::Awake() {
    PenetratingShot::Awake();
    // Fast bodies get continuous collision; the sweep below does the meeting itself.
    if (bb::Rigidbody2D* body = myRigidbody.Get())
        body->SetCollisionDetectionMode(bb::CollisionDetectionMode2D::Continuous);
}

void ProjectileTrigger::OnSpawn() {
    finished_ = false;
    IsFixed = false;
    age_ = 0;
    fixedSeconds_ = 0;
    ResetPierced();
    IgnoreShooter(nullptr);
    // The sweep starts at the spawn point; a position left from the previous flight would stretch
    // the first ray across everything in between.
    last_ = transform().position().xy();
    hasLast_ = true;
    if (bb::Rigidbody2D* body = myRigidbody.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
}

void ProjectileTrigger::OnDespawn() {
    OnDestroyEvent.Invoke();
    CurrentForceEliminate = 0;
    // A stuck bullet has its collider and simulation off, so both are switched on again for the
    // next use.
    if (bb::Collider2D* own = MyCollider.Get()) own->SetEnabled(true);
    if (bb::Rigidbody2D* body = myRigidbody.Get()) body->SetSimulated(true);
    IsFixed = false;
    finished_ = true;
    hasLast_ = false;
}

void ProjectileTrigger::Finish() {
    if (finished_) return;
    finished_ = true;
    Despawn(gameObject());
}

void ProjectileTrigger::Update() {
    if (finished_) return;
    const float dt = bb::Time::deltaTime();
    if (IsFixed) {
        // Stuck time is counted apart from age_: a bullet that sticks after 2 of its 3 seconds
        // still stays the full kFixedSeconds.
        fixedSeconds_ += dt;
        if (fixedSeconds_ >= kFixedSeconds) Finish();
        return;
    }
    age_ += dt;
    if (age_ >= LifeTime) Finish();
}

void ProjectileTrigger::FixedUpdate() {
    if (!finished_ && !IsFixed) Sweep();
}

void ProjectileTrigger::Sweep() {
    const bb::Rigidbody2D* body = myRigidbody.Get();
    const bb::Vec2 now = body ? body->position() : transform().position().xy();
    if (hasLast_) {
        const bb::Vec2 d = now - last_;
        const float len = d.Length();
        // A bullet that has hardly moved gives no direction to cast along.
        if (len > 0.00001f) {
            hits_ = bb::Physics2D::RaycastAll(last_, d, len, ImpactLayer | BlockLayer);
            for (const bb::RaycastHit2D& hit : hits_) {
                // Tested before each hit, because an earlier meeting in this loop can end or stick
                // the bullet, and what lies behind must then stay untouched.
                if (finished_ || IsFixed) break;
                if (bb::Collider2D* c = hit.collider; c && c != MyCollider.Get()) Meet(*c, hit.point);
            }
        }
    }
    last_ = now;
    hasLast_ = true;
}

void ProjectileTrigger::OnTriggerEnter2D(bb::Collider2D& other) {
    if (finished_ || IsFixed) return;
    const bb::Vec2 from = myRigidbody ? myRigidbody->position() : transform().position().xy();
    Meet(other, bb::Physics2D::ClosestPoint(from, other));
}

}  // namespace game
