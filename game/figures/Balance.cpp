#include "game/figures/Balance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

float WrappedTurn(float target, float current) {
    float d = target - current;
    // Float rounding can leave a hair outside 0..360 (e.g. 360 for a tiny negative difference).
    d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float FacingRotation(const bb::Rigidbody2D& rb) {
    float world = rb.rotation();
    return rb.transform().mirrored() ? -world : world;
}

void MoveFacingRotation(bb::Rigidbody2D& rb, float degrees) {
    rb.MoveRotation(rb.transform().mirrored() ? -degrees : degrees);
}

void Balance::Reflect(bb::TypeBuilder<Balance>& t) {
    t.Base<bb::Component>();
    t.Field("restingAngle", &Balance::restingAngle);
    t.Field("force", &Balance::force);
    t.Field("curForce", &Balance::curForce);
    t.Field("rb", &Balance::rb);
    t.Field("IsDisableInBreakJoint", &Balance::IsDisableInBreakJoint);
    t.Field("isDarg", &Balance::isDarg);
    t.Method("SetForce", &Balance::SetForce);
}

void Balance::SetForce(bool isAvt) {
    curForce = isAvt ? force : 0.0f;
    isDarg = !isAvt;
}

float Balance::NextRotation(float current, float stepTime) const {
    float t = std::clamp(curForce * stepTime, 0.0f, 1.0f);
    return current + WrappedTurn(restingAngle, current) * t;
}

void Balance::Awake() {
    // A template sets `force`; the strength in use follows it unless the part starts dragged.
    curForce = isDarg ? 0.0f : force;
}

void Balance::Start() {
    if (auto* own = GetComponent<bb::Rigidbody2D>()) rb = own;
}

void Balance::FixedUpdate() {
    if (isDarg) return;
    bb::Rigidbody2D* body = rb.Get();
    if (!body || (holdAsleep && body->IsSleeping())) return;
    // FacingRotation and MoveFacingRotation in one, reading the facing once.
    const bool mirrored = Mirrored(body->transform());
    const float world = body->rotation();
    const float next = NextRotation(mirrored ? -world : world, bb::Time::deltaTime());
    body->MoveRotation(mirrored ? -next : next);
}

bool Balance::Mirrored(const bb::Transform& body) {
    // No scale changed anywhere since the last look: neither did this one's.
    if (&body == mirroredOf_ && bb::Transform::scaleChanges() == seenScaleChanges_) return mirrored_;
    seenScaleChanges_ = bb::Transform::scaleChanges();
    const uint64_t version = body.scaleVersion();
    if (version != mirroredAt_ || &body != mirroredOf_) {
        mirroredOf_ = &body;
        mirroredAt_ = version;
        mirrored_ = body.mirrored();
    }
    return mirrored_;
}

void Balance::OnJointBreak2D(bb::Joint2D&) {
    if (IsDisableInBreakJoint) SetEnabled(false);
}

}  // namespace game
