#pragma once
// What a body part asks of the objects it touches or bleeds on; the objects' own behaviours
// implement these (TrapObject, MaterialController) and the part finds them by type.
#include <string>

#include "engine/core/Math.h"
#include "game/util/Enums.h"

namespace game {

// A hazard's damage record: touching it always hurts.
class ITrapSource {
public:
    virtual ~ITrapSource() = default;
    virtual float DmgDefault() const = 0;
    virtual int BreakMeshDefault() const = 0;
    virtual float ForceImpactDefault() const = 0;
    virtual MeshMaterial CanBreakMaterialDefault() const = 0;
};

// A breakable object that keeps splash marks of the blood that hit it.
class IFXImpactTarget {
public:
    virtual ~IFXImpactTarget() = default;
    virtual void FXImpact(bb::Vec2 pointHit, const std::string& BreakFxName) = 0;
};

}  // namespace game
