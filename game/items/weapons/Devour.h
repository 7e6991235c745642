#pragma once
// A figure's bite: when its target's torso is within rangeAttack, a ray from the mouth (pivot),
// pointing away from the component, looks for a body part on ImpactLayer; the first one it finds
// is bitten (the action's damage, hole and push), at most once per ReloadTime.
#include "engine/core/Event.h"
#include "game/items/weapons/ActionBase.h"

namespace game {

class BodyParts;

class Devour : public ActionBase {
    BB_COMPONENT(Devour)
public:
    static void Reflect(bb::TypeBuilder<Devour>& t);

    float rangeAttack = 0.6f;         // reach of the bite
    int ImpactLayer = 1 << 8;         // layers the bite can find
    bb::Ref<bb::Transform> pivot;     // the mouth
    float ReloadTime = 0.5f;          // seconds between bites
    float currentTimeload = 0;        // time since the last bite
    bb::Event<BodyParts*> OnDevour;   // a part was bitten

    void OnActiveUnit(ActivityUnit* unit) override;
    void Update() override;
};

}  // namespace game
