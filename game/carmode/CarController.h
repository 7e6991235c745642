#pragma once
// The car of car mode: the gas and brake buttons set the throttle frame by frame, both wheel
// motors turn at throttle times `speed` while there is fuel, driving burns fuel, and the car never
// rolls back behind its start line.
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace game {

class CarController : public bb::Component {
    BB_COMPONENT(CarController)
public:
    static void Reflect(bb::TypeBuilder<CarController>& t);

    static constexpr float kGasStep = 0.009f;     // throttle gained per frame of gas
    static constexpr float kBrakeStep = 0.0005f;  // throttle lost per frame of brake
    static constexpr float kReverseAt = -0.25f;   // below this the brake is full reverse
    static constexpr float kReverse = -0.5f;
    static constexpr float kMotorTorque = 10000;

    bb::Ref<bb::WheelJoint2D> frontTire, backTire;  // found among the car's wheel joints when unset
    float speed = -1500;                            // wheel motor speed at full throttle, degrees per second
    float movement = 0;                             // throttle, -0.5..1
    float moveSpeed = 0;
    float fuel = 1;                // 1 = full
    float fuelConsumption = 0.1f;  // fuel per second at full throttle
    bool moveStop = false;
    bb::Vec3 StartPos;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // One frame of the throttle for the held buttons (gas wins over brake).
    void StepThrottle(bool gas, bool brake);
    bb::Rigidbody2D* body() const { return body_.Get(); }

private:
    void FindTires();
    void SetMotors(bool on, float motorSpeed);
    bb::Ref<bb::Rigidbody2D> body_;
};

}  // namespace game
