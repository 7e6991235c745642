/*
 * Freezes figure parts in range and removes the bomb within the same call, with no coroutine in
 * between.
 */
#include "game/items/effects/FreezeBomb.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void FreezeBomb::Reflect(bb::TypeBuilder<FreezeBomb>& t) {
    t.Base<EffectBase>();
    t.Field("ImpactLayer", &FreezeBomb::ImpactLayer);
    t.Field("hapticTypes", &FreezeBomb::hapticTypes);
}

void FreezeBomb::Use() {
    const bb::Vec3 p = transform().position();
    const std::vector<bb::Collider2D*> found = bb::Physics2D::OverlapCircleAll(p.xy(), range, ImpactLayer);
    ShowEffect(p);
    bb::Haptics::Pulse(hapticTypes);
    PlayEffectSound("Freeze");
    for (bb::Collider2D* collider : found) {
        BodyParts* part = FindBodyParts(collider->gameObject()->InstanceIdText(), true);
        // A part that is already frozen is left alone, so a second bomb does not start its freeze
        // again.
        if (part && !part->IsFreeze) part->StartFreeze();
    }
    // Comes last because the removal takes the bomb's whole root, this component included.
    RemoveFromWorld(gameObject());
}

}  // namespace game
