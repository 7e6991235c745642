/*
 * Turns the held pedals into wheel motor commands in two stages. Update runs per frame: it reads
 * the buttons from CarModeManager, steps the throttle and has the manager redraw the fuel gauge.
 * FixedUpdate runs per physics step: it holds the car at its start line, applies the moveSpeed
 * that Update left, stops the car once the run has ended and burns fuel.
 */
#include "game/carmode/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/carmode/CarModeManager.h"

namespace game {

void CarController::Reflect(bb::TypeBuilder<CarController>& t) {
    t.Base<bb::Component>()
        .Field("frontTire", &CarController::frontTire)
        .Field("backTire", &CarController::backTire)
        .Field("speed", &CarController::speed)
        .Field("movement", &CarController::movement)
        .Field("moveSpeed", &CarController::moveSpeed)
        .Field("fuel", &CarController::fuel)
        .Field("fuelConsumption", &CarController::fuelConsumption)
        .Field("moveStop", &CarController::moveStop)
        .Field("StartPos", &CarController::StartPos);
}

void CarController::Awake() {
    body_ = gameObject()->GetComponent<bb::Rigidbody2D>();
    FindTires();
}

// Unset tires are the car's own wheel joints: the one whose wheel sits farther right is the front.
void CarController::FindTires() {
    if (frontTire && backTire) return;
    std::vector<bb::WheelJoint2D*> joints = gameObject()->GetComponents<bb::WheelJoint2D>();
    auto wheelX = [](bb::WheelJoint2D* j) {
        bb::Rigidbody2D* wheel = j->connectedBody();
        return wheel ? wheel->transform().localPosition().x : 0.0f;
    };
    std::sort(joints.begin(), joints.end(), [&](auto* a, auto* b) { return wheelX(a) < wheelX(b); });
    if (joints.empty()) return;
    // A car with a single joint gets it as both back and front tire.
    if (!backTire) backTire = joints.front();
    if (!frontTire) frontTire = joints.back();
}

void CarController::StepThrottle(bool gas, bool brake) {
    if (gas) {
        // From rest, 112 frames of gas reach the cap of 1.
        movement = std::min(1.0f, movement + kGasStep);
    } else if (brake) {
        movement -= kBrakeStep;
        // Past -0.25 the throttle jumps to -0.5, and further braking lands on -0.5 again, so it
        // holds there.
        if (movement < kReverseAt) movement = kReverse;
    } else {
        movement = 0;
    }
    moveSpeed = movement * speed;
}

void CarController::Update() {
    CarModeManager* manager = CarModeManager::Instance();
    StepThrottle(manager && manager->GasBtnPressed, manager && manager->BrakeBtnPressed);
    if (manager) manager->FuelConsume();
}

void CarController::SetMotors(bool on, float motorSpeed) {
    for (bb::WheelJoint2D* tire : {frontTire.Get(), backTire.Get()}) {
        if (!tire) continue;
        if (on) tire->SetMotor(bb::JointMotor2D{motorSpeed, kMotorTorque});
        if (tire->useMotor() != on) tire->SetUseMotor(on);
    }
}

void CarController::FixedUpdate() {
    bb::Rigidbody2D* rb = body_.Get();
    // Never behind the start line.
    if (rb && rb->position().x < StartPos.x) {
        rb->SetPosition(bb::Vec2{StartPos.x, rb->position().y});
        if (rb->velocity().x < 0) rb->SetVelocity(bb::Vec2{0, rb->velocity().y});
    }
    // Zero throttle or an empty tank switches the motors off rather than driving them at speed 0.
    SetMotors(moveSpeed != 0 && fuel > 0, moveSpeed);
    CarModeManager* manager = CarModeManager::Instance();
    // isDie is set as the run ends, moveStop later by the GameOver coroutine; until both hold, the
    // car rolls on.
    if (manager && manager->isDie && moveStop) {
        if (rb) {
            rb->SetVelocity(bb::Vec2{0, 0});
            rb->SetAngularVelocity(0);
        }
        for (bb::WheelJoint2D* tire : {frontTire.Get(), backTire.Get()})
            if (bb::Rigidbody2D* wheel = tire ? tire->connectedBody() : nullptr) {
                wheel->SetVelocity(bb::Vec2{0, 0});
                wheel->SetAngularVelocity(0);
            }
    }
    // Full throttle empties a full tank in 10 seconds at 0.1 per second; fabs makes reverse burn
    // fuel too.
    fuel -= bb::Time::fixedDeltaTime() * fuelConsumption * std::fabs(movement);
}

}  // namespace game
