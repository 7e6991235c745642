#pragma once
// The particle-driven penetrating shot: it watches its emitter's particles, and those that entered
// something on its impact or block layers in this step turn opaque red and run the piercing rules
// with the component's own collider as the struck one (so what it affects follows how its template
// is layered). Not pooled; its penetration state is never reset.
#include "engine/render/ParticleSystem.h"
#include "game/items/weapons/PenetratingShot.h"

namespace game {

class ProjectileParticel : public PenetratingShot {
    BB_COMPONENT(ProjectileParticel)
public:
    static void Reflect(bb::TypeBuilder<ProjectileParticel>& t);

    bb::Ref<bb::ParticleSystem> particles;  // the emitter whose particles hit (own object's when empty)

    static constexpr bb::Color kTriggeredColor{1, 0, 0, 1};

    // Particles entered a trigger in this step: the rules run.
    void OnParticleTrigger();
    // Marks and recolours the particles that entered a trigger zone since the last look; returns
    // how many did.
    int WatchParticles();

    void Awake() override;
    void FixedUpdate() override;

protected:
    void Finish() override;
};

}  // namespace game
