#pragma once
// Keeps a body part upright without animating it: every physics step turns the part's rigid body
// towards `restingAngle`. With the default force the part is set to that angle each step; forces
// below 1 / step time give a gradual return.
#include "engine/core/Reflection.h"

namespace bb {
class Joint2D;
class Transform;
class Rigidbody2D;
}  // namespace bb

namespace game {

// Signed turn in degrees from `current` to `target`, in -180..180: the difference is wrapped into
// 0..360 and the far half is taken backwards (0 from 350 is +10, to 360; 0 from 190 is +170).
float WrappedTurn(float target, float current);

// A body's angle as its own facing sees it. The engine reports world angles, so a mirrored part
// (a figure facing left) reads with the sign reversed and is turned the same way: a pose then
// mirrors with the figure instead of flipping back against the joint limits of the new facing.
float FacingRotation(const bb::Rigidbody2D& rb);
// Turns the body to `degrees` of its own facing during the next physics step.
void MoveFacingRotation(bb::Rigidbody2D& rb, float degrees);

class Balance : public bb::Component {
    BB_COMPONENT(Balance)
public:
    static void Reflect(bb::TypeBuilder<Balance>& t);

    float restingAngle = 0;              // target rotation of the part in degrees (template, clips)
    float force = 750;                   // strength while balance is on
    float curForce = 750;                // strength in use: force or 0
    bb::Ref<bb::Rigidbody2D> rb;         // the part's body (its own, taken at first activation)
    bool IsDisableInBreakJoint = false;  // switch off when a joint of this object breaks
    bool isDarg = false;                 // the figure is being dragged: no balancing
    bool holdAsleep = false;             // the figure rests: a sleeping part is left asleep

    // On: full force and not dragged; off: no force and dragged.
    void SetForce(bool isAvt);
    // The rotation one step of `stepTime` seconds leads to from `current` (degrees).
    float NextRotation(float current, float stepTime) const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnJointBreak2D(bb::Joint2D& joint) override;

private:
    // Whether the body's picture is mirrored, kept until its transform's scale version changes (a
    // flip): the world matrix it is read from is recomputed every step a part moves.
    bool Mirrored(const bb::Transform& body);
    const bb::Transform* mirroredOf_ = nullptr;
    uint64_t mirroredAt_ = 0;
    uint64_t seenScaleChanges_ = 0;  // Transform::scaleChanges() at the last look
    bool mirrored_ = false;
};

}  // namespace game
