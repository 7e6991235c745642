#pragma once
// A deadly surface: a figure whose body part touches it dies at once.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"

namespace game {

class Unit;

class DeadEffectImpact : public bb::Component {
    BB_COMPONENT(DeadEffectImpact)
public:
    static void Reflect(bb::TypeBuilder<DeadEffectImpact>& t);

    int ImpactLayer = 0;                       // layers whose objects are hit
    std::vector<bb::Ref<Unit>> UnitImpacteds;  // figures left alone
    std::vector<int> IdImpacteds;              // object instance ids left alone

    void OnCollisionEnter2D(const bb::Collision2D& collision) override;
};

}  // namespace game
