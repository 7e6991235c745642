/*
 * Turns the motion of a figure's limb into damage on whatever body part the weapon part touches.
 * AttachToLimb supplies the limb body that both the speed test and the damage formula read, so
 * without one no contact hurts. Start and OnSpawn both call it, and OnDespawn clears the limb so
 * that a pooled part looks for a new one when it is handed out again. Update only advances the
 * blow timer, which a hurting contact sets back to zero.
 */
#include "game/items/weapons/CustomizesMelee.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/pools/PoolExtension.h"

namespace game {

void CustomizesMelee::Reflect(bb::TypeBuilder<CustomizesMelee>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &CustomizesMelee::ImpactLayer);
    t.Field("rgBody", &CustomizesMelee::rgBody);
    t.Field("collider", &CustomizesMelee::collider);
    t.Field("StartImpact", &CustomizesMelee::StartImpact);
    t.Field("DPSTime", &CustomizesMelee::DPSTime);
    t.Field("currentDPSTime", &CustomizesMelee::currentDPSTime);
    t.Field("FX_Impact", &CustomizesMelee::FX_Impact);
    t.Field("ScaleFX", &CustomizesMelee::ScaleFX);
    t.Field("defaultDmg", &CustomizesMelee::defaultDmg);
    t.Field("defaultParameterPhysic", &CustomizesMelee::defaultParameterPhysic);
    t.Field("defaultmeshMaterial", &CustomizesMelee::defaultmeshMaterial);
    t.Field("defaultParameterRangeBreakBody", &CustomizesMelee::defaultParameterRangeBreakBody);
}

void CustomizesMelee::Start() {
    currentDPSTime = DPSTime;  // ready for the first blow
    AttachToLimb();
}

// Once a limb is held, a further call does no more than fill an empty collider. A part without a
// grandparent, or with no body above it, stays unattached and can be tried again later.
void CustomizesMelee::AttachToLimb() {
    if (!collider) collider = GetComponent<bb::Collider2D>();
    if (rgBody) return;
    bb::Transform* parent = transform().parent();
    bb::Transform* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return;
    bb::Rigidbody2D* limb = grandparent->gameObject()->GetComponentInParent<bb::Rigidbody2D>();
    if (!limb) return;
    rgBody = limb;
    if (BodyParts* part = FindBodyParts(limb->gameObject()->InstanceIdText(), false))
        if (Unit* figure = part->MainBody()) figure->IgnoreCollisionsWithBodys(collider.Get());
}

void CustomizesMelee::Update() {
    currentDPSTime += bb::Time::deltaTime();
}

// Momentum is the limb's speed times its mass. With the default values, a limb of mass 2 moving at
// 3 deals 5 + 6 * 1 = 11; without a limb only defaultDmg is left.
float CustomizesMelee::Damage() const {
    const bb::Rigidbody2D* body = rgBody.Get();
    const float momentum = body ? body->velocity().Length() * body->mass() : 0;
    return defaultDmg + momentum * defaultParameterPhysic;
}

void CustomizesMelee::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* other = collision.gameObject;
    if (!other || !bb::Physics2D::Contains(ImpactLayer, other->layer)) return;
    const bb::Rigidbody2D* body = rgBody.Get();
    // The timer has to be tested before it is cleared below, so contacts that are too slow or too
    // early do not postpone the next blow.
    if (!body || !(body->velocity().Length() > StartImpact) || currentDPSTime < DPSTime) return;
    currentDPSTime = 0;
    // A contact reported without points falls back to the part's own position, which then serves
    // both the damage and the effect.
    const bb::Vec2 first = collision.contactCount > 0 ? collision.contacts[0].point : transform().position().xy();
    if (BodyParts* part = FindBodyParts(other->InstanceIdText(), false)) {
        std::vector<bb::Vec2> points;
        for (const bb::ContactPoint2D& c : collision.GetContacts()) points.push_back(c.point);
        if (points.empty()) points.push_back(first);
        part->TakeDmg(Damage(), points, &other->transform(), defaultmeshMaterial, defaultParameterRangeBreakBody,
                      false);
    }
    // The mark goes back to its pool after a while, like a hand weapon's.
    if (FX_Impact)
        if (bb::GameObject* fx = Spawn(FX_Impact, bb::Vec3{first, 0})) {
            fx->transform().SetLocalScale({ScaleFX, ScaleFX, ScaleFX});
            DespawnDelay(fx, kFxSeconds);
        }
}

}  // namespace game
