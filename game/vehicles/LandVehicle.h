#pragma once
// Drives a land vehicle's wheels: every wheel joint's motor turns at the move's speed with a fixed
// torque while the vehicle is driven, and lets the wheels roll freely when it stops.
#include <vector>

#include "engine/core/Reflection.h"
#include "game/util/DataFloatEvent.h"

namespace bb {
class WheelJoint2D;
}

namespace game {

class LandVehicle : public bb::Component {
    BB_COMPONENT(LandVehicle)
public:
    static void Reflect(bb::TypeBuilder<LandVehicle>& t);
    static constexpr float kMotorTorque = 10000;

    std::vector<bb::Ref<bb::WheelJoint2D>> wheelJoint2s;  // every wheel joint of its object when left empty
    float SpeedActive = 3000;                             // speed of the argument-less move

    // The controller's move: the wheels turn at -value.data degrees per second.
    void SetMove(DataFloatEvent value);
    // The same at -SpeedActive.
    void SetMoveDefault();
    void UnMove();

    void Awake() override;

private:
    void Drive(float speed);
    void PruneJoints();
};

}  // namespace game
