/*
 * Contact charges that act on a living figure through the part they touch. Both handlers go
 * through LivingPartOf, which narrows a contact down to a body part on the charge's layers whose
 * figure is not dead, and gives nullptr for anything else. Fire is then handed to the whole
 * figure, freezing to the single part. The fire charge alone may remove itself afterwards.
 */
#include "game/items/traps/FireTrigger.h"

#include "engine/core/GameObject.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/items/effects/EffectBase.h"
#include "game/items/effects/EffectWorld.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

namespace {
// The body part of a living figure the contact touched, or nullptr.
BodyParts* LivingPartOf(const bb::Collision2D& collision, int layers) {
    bb::GameObject* touched = collision.gameObject;
    // The layer is tested first, so a contact off the layers costs no body part lookup.
    if (!touched || !Contains(layers, touched->layer)) return nullptr;
    BodyParts* part = BodyPartOf(*touched, true);
    Unit* unit = part ? part->MainBody() : nullptr;
    return unit && !unit->isDeath ? part : nullptr;
}
}  // namespace

void FireTrigger::Reflect(bb::TypeBuilder<FireTrigger>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &FireTrigger::ImpactLayer);
    t.Field("Dmg", &FireTrigger::Dmg);
    t.Field("delay", &FireTrigger::delay);
    t.Field("rate", &FireTrigger::rate);
    t.Field("isDestoyCollidion", &FireTrigger::isDestoyCollidion);
}

void FireTrigger::OnCollisionEnter2D(const bb::Collision2D& collision) {
    // Tested apart from LivingPartOf because the removal below also applies to a wall or a dead
    // figure on these layers, while a contact off them must leave the charge in place.
    if (!collision.gameObject || !Contains(ImpactLayer, collision.gameObject->layer)) return;
    if (BodyParts* part = LivingPartOf(collision, ImpactLayer)) {
        part->MainBody()->TriggerFire(part, delay, Dmg, rate);
        PlayEffectSound("FireLoop");
    }
    if (isDestoyCollidion) RemoveFromWorld(gameObject());
}

void FreezeTrigger::Reflect(bb::TypeBuilder<FreezeTrigger>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &FreezeTrigger::ImpactLayer);
}

void FreezeTrigger::OnCollisionEnter2D(const bb::Collision2D& collision) {
    BodyParts* part = LivingPartOf(collision, ImpactLayer);
    // A part already frozen is passed over, so repeated contacts neither restart the freeze nor
    // replay the sound. The charge itself stays and can freeze other parts.
    if (!part || part->IsFreeze) return;
    part->StartFreeze();
    PlayEffectSound("Freeze");
}

}  // namespace game
