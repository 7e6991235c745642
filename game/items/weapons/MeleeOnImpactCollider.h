#pragma once
// The hurting edge of a hand weapon: a contact that starts while the weapon's body moves faster
// than StartImpact, at least DPSTime after the last hurting one, hurts the touched body part by the
// item's damage plus a term that grows with the contact speed, cutting the part's mesh when the
// item's material is hard enough. Blades cut holes (the item's hole size); blunt weapons have none
// and hurt by the blow alone. A hit effect marks every such contact.
#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/MeshTypes.h"
#include "game/util/Enums.h"

namespace bb {
class Template;
}

namespace game {

class ItemController;

class MeleeOnImpactCollider : public bb::Component {
    BB_COMPONENT(MeleeOnImpactCollider)
public:
    static void Reflect(bb::TypeBuilder<MeleeOnImpactCollider>& t);

    int ImpactLayer = 0;              // layers whose contacts can hurt
    bb::Ref<ItemController> item;     // the owning item (among the parents when empty)
    bb::Ref<bb::Rigidbody2D> rgBody;  // the body whose speed makes the blow
    float StartImpact = 2.5f;         // minimum speed of rgBody for a contact to hurt
    float DPSTime = 0.1f;             // minimum seconds between hurting contacts
    float currentDPSTime = 0;
    const bb::Template* FX_Impact = nullptr;  // hit effect
    float ScaleFX = 1;
    float defaultDmg = 0;  // without an item
    float defaultParameterPhysic = 0;
    MeshMaterial defaultmeshMaterial = MeshMaterial::NONE;
    int defaultParameterRangeBreakBody = 0;

    // Seconds a hit effect stays.
    static constexpr float kFxSeconds = 15;

    // The speed of the blow: the body's speed as the step in which the contact began started (the
    // contact itself has slowed it by the time it is reported), or its speed now when faster.
    float BlowSpeed() const;
    // The damage a contact of this relative speed deals.
    float DamageAt(float relativeSpeed) const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;

private:
    float speedBeforeStep_ = 0;
};

}  // namespace game
