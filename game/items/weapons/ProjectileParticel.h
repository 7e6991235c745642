#pragma once
// The particle-driven penetrating shot: the particle system's trigger report runs the piercing
// rules with the component's own collider as the struck one (so what it affects follows how its
// template is layered). Not pooled; its penetration state is never reset.
#include "engine/render/ParticleSystem.h"
#include "game/items/weapons/PenetratingShot.h"

namespace game {

class ProjectileParticel : public PenetratingShot {
    BB_COMPONENT(ProjectileParticel)
public:
    static void Reflect(bb::TypeBuilder<ProjectileParticel>& t);

    bb::Ref<bb::ParticleSystem> particles;  // the emitter whose particles hit (own object's when empty)

    // Particles entered a trigger in this step: they turn opaque red and the rules run.
    void OnParticleTrigger();

    void Awake() override;

protected:
    void Finish() override;
};

}  // namespace game
