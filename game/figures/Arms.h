#pragma once
// Points a hand or arm: every frame its rigid body turns towards the angle at which its downward
// axis lies along `difference` (in the figure's facing). A zero `difference` leaves the arm free.
#include "engine/core/Reflection.h"

namespace bb {
class Joint2D;
class Rigidbody2D;
}  // namespace bb

namespace game {

class Arms : public bb::Component {
    BB_COMPONENT(Arms)
public:
    static void Reflect(bb::TypeBuilder<Arms>& t);

    float speed = 0;                     // fraction of the remaining angle turned per frame (0..1)
    bb::Vec3 difference;                 // direction to point along (template, clips); zero: free
    bb::Ref<bb::Rigidbody2D> rb;         // the arm's body (its own when empty at first activation)
    bool IsDisableInBreakJoint = false;  // switch off when a joint of this object breaks

    bb::Rigidbody2D* Rb() const;
    // False when `difference` is the zero vector.
    bool IsPointing() const;
    // Rotation in degrees at which the downward axis points along `difference`.
    float TargetAngle() const;
    // The rotation one pointing step leads to from `current` (degrees).
    float NextRotation(float current) const;
    // One pointing step of the body.
    void UpdateRotation();

    void Start() override;
    void Update() override;
    void OnJointBreak2D(bb::Joint2D& joint) override;
};

}  // namespace game
