/*
 * Turns the start of a needle contact into a change to the touched figure. The handlers share one
 * path: TouchedPart filters by layer and finds the body part, MainBody() gives the figure, and
 * then the kind's own operation runs. A null at either step ends the contact quietly. The kinds
 * differ in whether dead figures count and in whether a part may be found through its own
 * component.
 */
#include "game/items/effects/Syringes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/effects/BombConvertible.h"

namespace game {

void AcidSyringe::Reflect(bb::TypeBuilder<AcidSyringe>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &AcidSyringe::ImpactLayer);
    t.Field("Dmg", &AcidSyringe::Dmg);
    t.Field("delay", &AcidSyringe::delay);
}
void HeartSyringe::Reflect(bb::TypeBuilder<HeartSyringe>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &HeartSyringe::ImpactLayer);
}
void HeavySyringe::Reflect(bb::TypeBuilder<HeavySyringe>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &HeavySyringe::ImpactLayer);
    t.Field("gravityScale", &HeavySyringe::gravityScale);
    t.Field("ratioMass", &HeavySyringe::ratioMass);
}
void WeightlessSyringe::Reflect(bb::TypeBuilder<WeightlessSyringe>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &WeightlessSyringe::ImpactLayer);
    t.Field("gravityScale", &WeightlessSyringe::gravityScale);
}
void ZombieSyringe::Reflect(bb::TypeBuilder<ZombieSyringe>& t) {
    t.Base<EffectBase>();
    t.Field("ImpactLayer", &ZombieSyringe::ImpactLayer);
    t.Field("UnitsIgnore", &ZombieSyringe::UnitsIgnore);
    t.Field("isShowFX", &ZombieSyringe::isShowFX);
    t.Field("codenameConvert", &ZombieSyringe::codenameConvert);
    t.Field("mainIDObjConverted", &ZombieSyringe::mainIDObjConverted);
}
void SuperSyringe::Reflect(bb::TypeBuilder<SuperSyringe>& t) {
    t.Base<EffectBase>();
    t.Field("ImpactLayer", &SuperSyringe::ImpactLayer);
    t.Field("UnitsIgnore", &SuperSyringe::UnitsIgnore);
    t.Field("mainIDObjConverted", &SuperSyringe::mainIDObjConverted);
    t.Field("BuffResist", &SuperSyringe::BuffResist);
}

namespace {
// Compares whole names exactly, case included; an empty list holds nothing back.
bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// The layer test comes first, so a touch on other layers costs no look-up. With ownFallback, an
// object the registry does not return can still answer through its own BodyParts component;
// without it, the registry alone decides.
BodyParts* TouchedPart(const bb::Collision2D& collision, int impactLayer, bool skipDead, bool ownFallback) {
    bb::GameObject* touched = collision.gameObject;
    if (!touched || !bb::Physics2D::Contains(impactLayer, touched->layer)) return nullptr;
    if (ownFallback) return BodyPartOf(*touched, skipDead);
    return FindBodyParts(touched->InstanceIdText(), skipDead);
}

void AcidSyringe::OnCollisionEnter2D(const bb::Collision2D& collision) {
    BodyParts* part = TouchedPart(collision, ImpactLayer, true, false);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (!unit) return;
    // The part goes in as a handle because it may be destroyed while the coroutine waits. Nothing
    // here remembers earlier contacts, so each new one starts another run.
    StartCoroutine(unit->StartAcid(bb::Ref<BodyParts>(part), delay, Dmg, kRate));
}

void HeartSyringe::OnCollisionEnter2D(const bb::Collision2D& collision) {
    // Dead figures must not be skipped here, unlike in the other syringes, since they are the ones
    // to revive.
    BodyParts* part = TouchedPart(collision, ImpactLayer, false, false);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (unit && unit->isDeath) unit->Revival();
}

void HeavySyringe::OnCollisionEnter2D(const bb::Collision2D& collision) {
    BodyParts* part = TouchedPart(collision, ImpactLayer, true, false);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (!unit) return;
    for (const bb::Ref<BodyParts>& ref : unit->BodyParts()) {
        BodyParts* p = ref.Get();
        bb::Rigidbody2D* rb = p ? p->rgBody.Get() : nullptr;
        if (!rb) continue;
        rb->SetGravityScale(gravityScale);
        // Gravity is set but mass is multiplied, so contacts add up: with ratioMass 2, a part of
        // mass 1.5 weighs 3 after the first contact and 6 after the second, while its gravity
        // scale stays the same.
        rb->SetMass(rb->mass() * ratioMass);
    }
}

void WeightlessSyringe::OnCollisionEnter2D(const bb::Collision2D& collision) {
    BodyParts* part = TouchedPart(collision, ImpactLayer, true, false);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (!unit) return;
    for (const bb::Ref<BodyParts>& ref : unit->BodyParts())
        if (BodyParts* p = ref.Get()) {
            // The gravity scale is set rather than multiplied, so a repeated contact passes the
            // same value again.
            p->SetGravity(gravityScale);
            p->SetWeightlessEffect();
        }
}

void ZombieSyringe::OnCollisionEnter2D(const bb::Collision2D& collision) {
    BodyParts* part = TouchedPart(collision, ImpactLayer, true, true);
    Unit* unit = part ? part->MainBody() : nullptr;
    // A figure on its way out can still be touched, so it is turned away before anything is
    // converted.
    if (!unit || unit->gameObject()->IsDestroying()) return;
    // One list rules out whole kinds by code name, the other single figures by id. A match in
    // either ends the contact before the visual effect is shown.
    if (Has(UnitsIgnore, unit->codeName) || Has(mainIDObjConverted, unit->id)) return;
    if (isShowFX) {
        // The position is read while the original figure is still there, ahead of the conversion.
        const bb::Vec2 at = unit->PosMain();
        ShowEffect({at.x, at.y, 0});
    }
    // The id list goes along with the figure; it is the same list that the check above reads on
    // the next contact.
    ConvertFigure(*unit, codenameConvert, mainIDObjConverted);
}

void SuperSyringe::OnCollisionEnter2D(const bb::Collision2D& collision) {
    BodyParts* part = TouchedPart(collision, ImpactLayer, true, true);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (!unit) return;
    if (Has(UnitsIgnore, unit->codeName) || Has(mainIDObjConverted, unit->id)) return;
    // The whole figure is changed, whichever of its parts the needle touched.
    unit->SetSuperUnit(BuffResist);
}

}  // namespace game
