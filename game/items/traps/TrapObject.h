#pragma once
// The damage record of a hazard that is not an item (spikes, blades of the map): a body part or a
// breakable object that touches an object carrying it takes these values.
#include "engine/core/Reflection.h"
#include "game/figures/ImpactContracts.h"
#include "game/figures/MeshTypes.h"

namespace game {

class TrapObject : public bb::Component, public ITrapSource {
    BB_COMPONENT(TrapObject)
public:
    static void Reflect(bb::TypeBuilder<TrapObject>& t);

    float dmgDefault = 0;
    int breakMeshDefault = 0;
    float forceImpactDefault = 0;
    MeshMaterial canBreakMaterialDefault = MeshMaterial::NONE;

    float DmgDefault() const override { return dmgDefault; }
    int BreakMeshDefault() const override { return breakMeshDefault; }
    float ForceImpactDefault() const override { return forceImpactDefault; }
    MeshMaterial CanBreakMaterialDefault() const override { return canBreakMaterialDefault; }
};

}  // namespace game
