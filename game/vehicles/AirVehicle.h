#pragma once
// Flight of an air vehicle, one frame at a time while its engine runs: near the ground it lifts
// (negative gravity), away from it it holds still and keeps damping its motion, so it climbs to its
// hover height and stays there. In hunt mode (the flying saucer) it flies over the nearest figure
// instead and stops within reach, where its beam takes over.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Tween.h"

namespace bb {
class Rigidbody2D;
}

namespace game {

class Balance;
class SaucerBeam;
class Unit;

class AirVehicle : public bb::Component {
    BB_COMPONENT(AirVehicle)
public:
    static void Reflect(bb::TypeBuilder<AirVehicle>& t);
    static constexpr float kDampSeconds = 0.6f;

    std::vector<bb::Ref<bb::Rigidbody2D>> rgs;  // lifted together (main alone when empty)
    int isGround = (1 << 6) | (1 << 7);         // what counts as ground
    float DurationWithGround = 5;               // hover height and ground-probe length
    float SpeedUp = 2;                          // lift, as negative gravity scale
    bb::Ref<bb::Rigidbody2D> main;              // the main body (its own object's when empty)
    bb::Ref<Balance> balance;                   // keeps it level while lifting
    bool FirstHolding = true;
    bool afterHolding = false;
    bool isTarget = false;          // hunt mode
    float RangeHold = 3;            // distance to the prey at which it stops approaching
    float Speed = 0.5f;             // approach speed
    bb::Ref<SaucerBeam> UFOAction;  // the beam, in hunt mode

    // One frame of flight (bound to the controller's every-frame event).
    void OnMoveUp();
    // Back to normal gravity, no balance: it falls.
    void UnMove();

    bb::Rigidbody2D* Main() const;
    // The near-ground test of this frame (hunt mode: still approaching its prey).
    bool IsNearGround();

    void Awake() override;

private:
    void Lift();
    void Hold();
    void DampingPass();
    void Approach();
    void SetBalance(bool on);
    std::vector<bb::Rigidbody2D*> Bodies() const;
};

}  // namespace game
