#pragma once
// An obstacle of the car-mode course that bursts apart when the car drives into it: its picture
// vanishes and its pieces fly off, pushed away from whatever hit it.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game {

class ObjImpact : public bb::Component {
    BB_COMPONENT(ObjImpact)
public:
    static void Reflect(bb::TypeBuilder<ObjImpact>& t);

    bb::Ref<bb::GameObject> visuals;
    std::vector<bb::Ref<bb::Collider2D>> collider2Ds;  // the pieces
    float ImpactBonus = 1;
    float ImpactBonusMin = 1;

    void OnTriggerEnter2D(bb::Collider2D& other) override;
};

}  // namespace game
