#pragma once
// A drone: switched on it climbs for TimeActive seconds (or while there is nobody to hunt) until
// the ground is DurationWithGround below it, then flies to a point above the nearest living figure
// and, within RangeActive of it, acts (OnActive: its gun or its load). By default it is then gone;
// a drone that stays hovers and keeps facing its target.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"
#include "game/figures/Unit.h"

namespace game {

class AirTarget : public bb::Component {
    BB_COMPONENT(AirTarget)
public:
    static void Reflect(bb::TypeBuilder<AirTarget>& t);

    float DurationWithGround = 0;      // hover height over the ground while climbing
    float Speed = 0;                   // units per second
    bb::Ref<bb::Rigidbody2D> main;     // the drone's body
    float RangeActive = 0;             // distance to the target at which it acts
    float RangeMoveToTarget = 0;       // radius around the hover point it aims for
    bb::Ref<Balance> balance;          // keeps it upright while flying
    int IsGround = 0;                  // ground layers of the climb test
    bool DestroyInActive = true;       // removed after acting
    bb::Event<> OnActive;              // acts
    bb::Vec3 PosTarget;                // where it flies to
    float TimeActive = 1;              // seconds of climbing before the hunt
    float currentActive = 0;           // seconds since it was switched on
    float Height = 0;                  // height of the hover point over the target
    std::vector<bb::Ref<Unit>> unitsMain;  // figures it never targets
    bool canRotate = true;             // turns to face its target

    // One frame of flight while in use.
    void FindTarget();
    // Switched off: it falls and must climb again next time.
    void UnActive();

    void Awake() override;

private:
    void Face(bb::Vec2 target, bb::Vec2 from);
    void Hover(bb::Rigidbody2D& body);
};

}  // namespace game
