/*
 * Turns a move into motor settings on a set of wheel joints. Awake settles the list, SetMove and
 * SetMoveDefault drop empty entries and pass a negated speed to Drive, and UnMove switches the
 * motors off. Nothing runs per frame, so a speed holds until the next call.
 */
#include "game/vehicles/LandVehicle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelJoint2D.h"

namespace game {

void LandVehicle::Reflect(bb::TypeBuilder<LandVehicle>& t) {
    t.Field("wheelJoint2s", &LandVehicle::wheelJoint2s)
        .Field("SpeedActive", &LandVehicle::SpeedActive)
        .Method("SetMove", &LandVehicle::SetMove)
        .Method("SetMoveDefault", &LandVehicle::SetMoveDefault)
        .Method("UnMove", &LandVehicle::UnMove);
}

void LandVehicle::Awake() {
    // A template names one component per path, so a chassis with several wheel joints lists none
    // and its own joints are taken.
    if (wheelJoint2s.empty())
        for (bb::WheelJoint2D* joint : gameObject()->GetComponents<bb::WheelJoint2D>())
            wheelJoint2s.emplace_back(joint);
}

// The list is filled only in Awake, so a joint dropped here is not picked up again.
void LandVehicle::PruneJoints() {
    std::erase_if(wheelJoint2s, [](const bb::Ref<bb::WheelJoint2D>& j) { return !j.Get(); });
}

void LandVehicle::SetMove(DataFloatEvent value) {
    PruneJoints();
    bb::LogDebug("ControllMove: " + std::to_string(-value.data));
    // The sign is turned here: a controller input of 3 at OriginSpeed 100 arrives as 300 and sets
    // the motors to -300.
    Drive(-value.data);
}

void LandVehicle::SetMoveDefault() {
    PruneJoints();
    Drive(-SpeedActive);
}

// UnMove clears only the use flag, so each drive has to switch the motor on again as well as set
// its speed.
void LandVehicle::Drive(float speed) {
    for (const bb::Ref<bb::WheelJoint2D>& ref : wheelJoint2s) {
        bb::WheelJoint2D* joint = ref.Get();
        if (!joint) continue;
        joint->SetMotor(bb::JointMotor2D{speed, kMotorTorque});
        joint->SetUseMotor(true);
    }
}

void LandVehicle::UnMove() {
    for (const bb::Ref<bb::WheelJoint2D>& ref : wheelJoint2s)
        if (bb::WheelJoint2D* joint = ref.Get()) joint->SetUseMotor(false);
}

}  // namespace game
