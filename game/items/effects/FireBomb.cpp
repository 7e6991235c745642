/*
 * Sets light to figure parts in range, then outlives its own burst for a moment before it is
 * removed. The query, the visual effect and the ignition all happen inside Use(); the removal
 * alone waits, in a coroutine.
 */
#include "game/items/effects/FireBomb.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void FireBomb::Reflect(bb::TypeBuilder<FireBomb>& t) {
    t.Base<EffectBase>();
    t.Field("ImpactLayer", &FireBomb::ImpactLayer);
    t.Field("hapticTypes", &FireBomb::hapticTypes);
    t.Field("delay", &FireBomb::delay);
    t.Field("dmg", &FireBomb::dmg);
    t.Field("rate", &FireBomb::rate);
}

void FireBomb::Use() {
    const bb::Vec3 p = transform().position();
    const std::vector<bb::Collider2D*> found = bb::Physics2D::OverlapCircleAll(p.xy(), range, ImpactLayer);
    ShowEffect(p);
    bb::Haptics::Pulse(hapticTypes);
    PlayEffectSound("Explosion");
    for (bb::Collider2D* collider : found) {
        // Looks up the collider's own object rather than its rigid body's, with no component
        // fallback, so a part the registry does not return is passed over.
        BodyParts* part = FindBodyParts(collider->gameObject()->InstanceIdText(), true);
        if (!part || part->IsCorrosived) continue;
        // The same delay that goes to the fire here is also the time the bomb waits before its
        // removal.
        if (Unit* unit = part->MainBody()) unit->TriggerFire(part, delay, dmg, rate);
    }
    StartCoroutine(RemoveLater());
}

bb::Coroutine FireBomb::RemoveLater() {
    co_await bb::WaitForSeconds{delay};
    RemoveFromWorld(gameObject());
}

}  // namespace game
