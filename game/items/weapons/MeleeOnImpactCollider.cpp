/*
 * Deals a hand weapon's damage when it strikes a body part fast enough. FixedUpdate records the
 * body's speed ahead of the physics step, and the contact handler uses that record through
 * BlowSpeed to decide whether the blow counts. The amount of damage comes from a different figure,
 * the relative speed of the two colliders, through DamageAt. Item values take precedence over the
 * default fields wherever an item is present.
 */
#include "game/items/weapons/MeleeOnImpactCollider.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/figures/BodyParts.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/ItemController.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void MeleeOnImpactCollider::Reflect(bb::TypeBuilder<MeleeOnImpactCollider>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &MeleeOnImpactCollider::ImpactLayer);
    t.Field("item", &MeleeOnImpactCollider::item);
    t.Field("rgBody", &MeleeOnImpactCollider::rgBody);
    t.Field("StartImpact", &MeleeOnImpactCollider::StartImpact);
    t.Field("DPSTime", &MeleeOnImpactCollider::DPSTime);
    t.Field("currentDPSTime", &MeleeOnImpactCollider::currentDPSTime);
    t.Field("FX_Impact", &MeleeOnImpactCollider::FX_Impact);
    t.Field("ScaleFX", &MeleeOnImpactCollider::ScaleFX);
    t.Field("defaultDmg", &MeleeOnImpactCollider::defaultDmg);
    t.Field("defaultParameterPhysic", &MeleeOnImpactCollider::defaultParameterPhysic);
    t.Field("defaultmeshMaterial", &MeleeOnImpactCollider::defaultmeshMaterial);
    t.Field("defaultParameterRangeBreakBody", &MeleeOnImpactCollider::defaultParameterRangeBreakBody);
}

// References that are already set are kept; only empty ones are looked up among the parents.
void MeleeOnImpactCollider::Awake() {
    if (!item) item = gameObject()->GetComponentInParent<ItemController>();
    if (!rgBody) rgBody = gameObject()->GetComponentInParent<bb::Rigidbody2D>();
    // Ready for the first blow.
    currentDPSTime = DPSTime;
}

void MeleeOnImpactCollider::FixedUpdate() {
    const bb::Rigidbody2D* body = rgBody.Get();
    speedBeforeStep_ = body ? body->velocity().Length() : 0;
}

// A weapon that arrives at 6 and has been slowed to 1 by the contact still counts as 6, so a hard
// hit is not mistaken for a touch.
float MeleeOnImpactCollider::BlowSpeed() const {
    const bb::Rigidbody2D* body = rgBody.Get();
    return std::max(speedBeforeStep_, body ? body->velocity().Length() : 0.0f);
}

void MeleeOnImpactCollider::Update() {
    currentDPSTime += bb::Time::deltaTime();
}

// An item with Dmg 10 and ParameterPhysic 2 deals 10 + 4 * 2 = 18 at a relative speed of 4.
float MeleeOnImpactCollider::DamageAt(float relativeSpeed) const {
    if (const ItemController* owner = item.Get()) return owner->Dmg + relativeSpeed * owner->ParameterPhysic;
    return defaultDmg + relativeSpeed * defaultParameterPhysic;
}

void MeleeOnImpactCollider::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* other = collision.gameObject;
    if (!other || !Contains(ImpactLayer, other->layer)) return;
    const bb::Rigidbody2D* body = rgBody.Get();
    // The weapon itself must be moving: a figure running into a weapon at rest is not hurt,
    // however high the relative speed.
    if (!body || !(BlowSpeed() > StartImpact) || currentDPSTime < DPSTime) return;
    // The timer restarts for any contact that gets this far, even when the object struck turns out
    // to have no body part.
    currentDPSTime = 0;
    const bb::Vec2 first =
        collision.contactCount > 0 ? collision.contacts[0].point : transform().position().xy();
    if (BodyParts* part = FindBodyParts(other->InstanceIdText(), false)) {
        std::vector<bb::Vec2> points;
        for (const bb::ContactPoint2D& c : collision.GetContacts()) points.push_back(c.point);
        const float damage = DamageAt(collision.relativeVelocity.Length());
        MeshMaterial material = defaultmeshMaterial;
        int hole = defaultParameterRangeBreakBody;
        if (const ItemController* owner = item.Get()) {
            // The push points from the contact towards the middle of the part and grows with that
            // distance: 0.5 away with a ParameterForceImpact of 200 gives a force of 100. Only a
            // weapon with an item pushes.
            if (bb::Rigidbody2D* partBody = part->rgBody.Get())
                partBody->AddForce((other->transform().position().xy() - first) *
                                   owner->ParameterForceImpact);
            material = owner->CanBreakMaterial;
            hole = owner->ParameterRangeBreakBody;
        }
        part->TakeDmg(damage, points, &other->transform(), material, hole, false);
    }
    // The effect does not depend on a body part having been found, so other objects on ImpactLayer
    // are marked too.
    if (FX_Impact)
        if (bb::GameObject* fx = Spawn(FX_Impact, bb::Vec3{first, 0})) {
            fx->transform().SetLocalScale({ScaleFX, ScaleFX, ScaleFX});
            DespawnDelay(fx, kFxSeconds);
        }
}

}  // namespace game
