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

void ProjectileParticel::OnParticleTrigger() {
    // The emitter keeps no per-particle trigger record: the whole spray shows the hit colour.
    if (bb::ParticleSystem* spray = particles.Get())
        spray->startColor = bb::MinMaxColor(bb::Color{1, 0, 0, 1});
    bb::Collider2D* own = MyCollider.Get();
    if (!own) return;
    Meet(*own, bb::Physics2D::ClosestPoint(transform().position().xy(), *own));
}

void ProjectileParticel::Finish() {
    if (finished_) return;
    finished_ = true;
    Despawn(gameObject());
}

}  // namespace game
