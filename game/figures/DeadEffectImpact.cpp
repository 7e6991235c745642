/*
 * Turns a 2D collision into the immediate death of the figure that owns the touched body part. A
 * contact has to pass the layer test, the object id test, the search for a body part and its
 * figure, and the list of spared figures; failing one ends the handling without effect.
 */
#include "game/figures/DeadEffectImpact.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void DeadEffectImpact::Reflect(bb::TypeBuilder<DeadEffectImpact>& t) {
    t.Base<bb::Component>();
    t.Field("ImpactLayer", &DeadEffectImpact::ImpactLayer);
    t.Field("UnitImpacteds", &DeadEffectImpact::UnitImpacteds);
    t.Field("IdImpacteds", &DeadEffectImpact::IdImpacteds);
}

void DeadEffectImpact::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* other = collision.gameObject;
    if (!other || !Contains(ImpactLayer, other->layer)) return;
    const int otherId = other->GetInstanceID();
    // An id spares contacts of that one object, while an entry in UnitImpacteds spares the figure
    // through whichever part touches.
    if (std::find(IdImpacteds.begin(), IdImpacteds.end(), otherId) != IdImpacteds.end()) return;
    BodyParts* part = FindBodyParts(other->InstanceIdText(), false);
    Unit* unit = part ? part->MainBody() : nullptr;
    if (!unit) return;
    for (const bb::Ref<Unit>& spared : UnitImpacteds)
        if (spared.Get() == unit) return;
    unit->OnShockDeath();
}

}  // namespace game
