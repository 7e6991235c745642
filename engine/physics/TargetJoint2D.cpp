/*
 * Drags a body's anchor towards a world point through a Box2D mouse joint, with a pull limited by
 * maxForce_. AutoConfigure may first place the target on the anchor; CreateJoint then grabs the
 * body there and aims at target_. The setters store their value whether or not a joint exists and
 * update a live one in place, so nothing here rebuilds.
 */
#include "engine/physics/TargetJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace bb {

void TargetJoint2D::Reflect(TypeBuilder<TargetJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("target", &TargetJoint2D::target_);
    t.Field("maxForce", &TargetJoint2D::maxForce_);
    t.Field("frequency", &TargetJoint2D::frequency_);
    t.Field("dampingRatio", &TargetJoint2D::dampingRatio_);
    t.Field("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget_);
}

namespace {
b2MouseJoint* Mouse(b2Joint* j) {
    return static_cast<b2MouseJoint*>(j);
}
}  // namespace

void TargetJoint2D::AutoConfigure(const JointFrames& f) {
    // Without the reconfigure flag the stored target stays, so a recreated joint goes on pulling
    // to the same point.
    if (!autoConfigureTarget_ || !f.reconfigure) return;
    target_ = f.ownAnchorWorld;
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    // Box2D grabs the body where the target is at creation: start at the anchor, then aim.
    b2MouseJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.target = f.own->GetWorldPoint(ToB2(f.ownAnchor));
    def.maxForce = std::max(0.0f, maxForce_);
    def.collideConnected = true;  // the ground stand-in has no shapes
    if (frequency_ > 0)
        b2LinearStiffness(def.stiffness, def.damping, frequency_, std::max(0.0f, dampingRatio_), def.bodyA,
                          def.bodyB);
    auto* joint = Mouse(world.CreateJoint(&def));
    // With a target that is not finite the joint stays aimed at its own anchor and so starts
    // without a pull.
    if (IsFinite(target_)) joint->SetTarget(ToB2(target_));
    return joint;
}

void TargetJoint2D::SetTarget(Vec2 target) {
    if (!InWorldBounds(target)) return;  // a touch or a script far off the world moves nothing
    target_ = target;
    // An explicit target ends auto configuration; otherwise a later reconfigure would move it back
    // to the anchor.
    autoConfigureTarget_ = false;
    if (!joint()) return;
    PushSpring();  // the body's mass may have changed since
    Mouse(joint())->SetTarget(ToB2(target));
}

void TargetJoint2D::SetMaxForce(float force) {
    maxForce_ = std::max(0.0f, force);
    if (joint()) Mouse(joint())->SetMaxForce(maxForce_);
}

void TargetJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    PushSpring();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    PushSpring();
}

// Stiffness and damping depend on the bodies' masses as well as on frequency and ratio, so they
// are derived again on each call. With no joint yet this does nothing, and CreateJoint works from
// the stored fields.
void TargetJoint2D::PushSpring() {
    auto* mouse = Mouse(joint());
    if (!mouse) return;
    float stiffness = 0, damping = 0;
    if (frequency_ > 0)
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, mouse->GetBodyA(),
                          mouse->GetBodyB());
    mouse->SetStiffness(stiffness);
    mouse->SetDamping(damping);
}

}  // namespace bb
