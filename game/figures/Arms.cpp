/*
 * Turns a limb's rigid body towards a direction, a fraction of the remaining angle per frame.
 * Angles are read and written in the body's own facing through the Balance helpers, so one
 * direction serves both facings.
 */
#include "game/figures/Arms.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"

namespace game {

namespace {
// Below this squared length a direction counts as zero.
constexpr float kZeroDirection = 9.9999994e-11f;
}  // namespace

void Arms::Reflect(bb::TypeBuilder<Arms>& t) {
    t.Base<bb::Component>();
    t.Field("speed", &Arms::speed);
    t.Field("difference", &Arms::difference);
    t.Field("rb", &Arms::rb);
    t.Field("IsDisableInBreakJoint", &Arms::IsDisableInBreakJoint);
    t.Method("UpdateRotation", &Arms::UpdateRotation);
}

bb::Rigidbody2D* Arms::Rb() const {
    return rb.Get();
}

bool Arms::IsPointing() const {
    const bb::Vec3& v = difference;
    return v.x * v.x + v.y * v.y + v.z * v.z >= kZeroDirection;
}

// Straight down (0, -1) gives atan2(0, 1) = 0 degrees, and right (1, 0) gives 90.
float Arms::TargetAngle() const {
    return std::atan2(difference.x, -difference.y) * bb::kRad2Deg;
}

// The turn takes the short way round: from 350 towards 10 with speed 0.25 it is +20, so the result
// is 355.
float Arms::NextRotation(float current) const {
    return current + WrappedTurn(TargetAngle(), current) * std::clamp(speed, 0.0f, 1.0f);
}

void Arms::UpdateRotation() {
    if (!IsPointing()) return;
    bb::Rigidbody2D* body = rb.Get();
    if (!body) return;
    MoveFacingRotation(*body, NextRotation(FacingRotation(*body)));
}

void Arms::Start() {
    if (!rb) rb = GetComponent<bb::Rigidbody2D>();
}

void Arms::Update() {
    UpdateRotation();
}

void Arms::OnJointBreak2D(bb::Joint2D&) {
    if (IsDisableInBreakJoint) SetEnabled(false);
}

}  // namespace game
