/*
 * Tests the emitter's particles against the impact and block layers in each physics step and, when
 * at least one has newly entered, runs the piercing rules with the object's own collider as the
 * struck one.
 */
#include "game/items/weapons/ProjectileParticel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/pools/PoolExtension.h"

namespace game {

void ProjectileParticel::Reflect(bb::TypeBuilder<ProjectileParticel>& t) {
    t.Base<PenetratingShot>();
    t.Field("particles", &ProjectileParticel::particles);
    t.Method("OnParticleTrigger", &ProjectileParticel::OnParticleTrigger);
}

void ProjectileParticel::Awake() {
    PenetratingShot::Awake();
    if (!particles) particles = GetComponent<bb::ParticleSystem>();
}

int ProjectileParticel::WatchParticles() {
    bb::ParticleSystem* spray = particles.Get();
    if (!spray) return 0;
    const int zones = ImpactLayer | BlockLayer;
    int entered = 0;
    for (bb::ParticleSystem::Particle& p : spray->mutableParticles()) {
        // The mark is tested first, so a particle counts once, however long it stays inside.
        if (p.triggered || !bb::Physics2D::OverlapPoint(spray->WorldPosition(p), zones)) continue;
        p.triggered = true;
        p.startColor = kTriggeredColor;
        ++entered;
    }
    return entered;
}

void ProjectileParticel::FixedUpdate() {
    // Three particles that enter in the same step still cause one meeting, not three.
    if (WatchParticles() > 0) OnParticleTrigger();
}

void ProjectileParticel::OnParticleTrigger() {
    bb::Collider2D* own = MyCollider.Get();
    if (!own) return;
    Meet(*own, bb::Physics2D::ClosestPoint(transform().position().xy(), *own));
}

void ProjectileParticel::Finish() {
    // The flag is set before the despawn, so a repeated call in the same flight does nothing.
    if (finished_) return;
    finished_ = true;
    Despawn(gameObject());
}

}  // namespace game
