#pragma once
// The hurting edge of a customized figure's weapon part (a spike, a claw, a blade on the arm): a
// contact that starts while the limb moves faster than StartImpact, at least DPSTime after the last
// hurting one, hurts the touched body part by the part's own damage plus a term that grows with the
// limb's momentum. When it comes into use it finds the limb it sits on (the body among its
// grandparent's parents) and makes its figure ignore it, so a figure never hurts itself.
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/MeshTypes.h"
#include "game/pools/IPoolObject.h"
#include "game/util/Enums.h"

namespace bb {
class Template;
}

namespace game {

class CustomizesMelee : public bb::Component, public IPoolObject {
    BB_COMPONENT(CustomizesMelee)
public:
    static void Reflect(bb::TypeBuilder<CustomizesMelee>& t);

    int ImpactLayer = 1 << 8;                 // layers whose contacts can hurt
    bb::Ref<bb::Rigidbody2D> rgBody;          // the limb whose motion makes the blow
    bb::Ref<bb::Collider2D> collider;         // the part's own collider (the own object's when empty)
    float StartImpact = 2.5f;                 // minimum speed of the limb for a contact to hurt
    float DPSTime = 0.1f;                     // minimum seconds between hurting contacts
    float currentDPSTime = 0;
    const bb::Template* FX_Impact = nullptr;  // hit effect
    float ScaleFX = 1;
    float defaultDmg = 5;
    float defaultParameterPhysic = 1;         // damage per unit of the limb's momentum
    MeshMaterial defaultmeshMaterial = MeshMaterial::FLESH;
    int defaultParameterRangeBreakBody = 2;

    static constexpr float kFxSeconds = 15;

    // The damage a blow deals while the limb moves at its current speed.
    float Damage() const;
    // Finds the limb and keeps the figure from colliding with this part (once).
    void AttachToLimb();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;

    void OnSpawn() override { AttachToLimb(); }
    // Back in the pool the part belongs to no limb: the next wearer's limb is found at hand-out.
    void OnDespawn() override { rgBody.Reset(); }
    void OnCreated() override {}
};

}  // namespace game
