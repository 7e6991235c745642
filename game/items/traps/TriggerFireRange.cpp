/*
 * Sets body parts alight while they are inside the zone. Entering and staying both lead to Ignite,
 * so it must cope with being called again and again for the same part.
 */
#include "game/items/traps/TriggerFireRange.h"

#include "engine/core/GameObject.h"
#include "game/figures/BodyParts.h"
#include "game/items/effects/EffectBase.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void TriggerFireRange::Reflect(bb::TypeBuilder<TriggerFireRange>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &TriggerFireRange::ImpactLayer);
    t.Field("Dmg", &TriggerFireRange::Dmg);
    t.Field("rate", &TriggerFireRange::rate);
}

void TriggerFireRange::Ignite(bb::Collider2D& other) {
    if (!Contains(ImpactLayer, other.gameObject()->layer)) return;
    BodyParts* part = BodyPartOf(other, false);
    // Without this test, each further call during the stay would start the burn anew.
    if (!part || part->IsCorrosive || part->IsCorrosived) return;
    part->StartBurn(bb::Color{1, 0, 0, 1}, Dmg, rate);
}

}  // namespace game
