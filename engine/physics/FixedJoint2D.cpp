/*
 * Welds the own body to the connected one, rigidly or with an angular spring. Box2D takes
 * stiffness and damping, so CreateJoint and PushSpring both convert the stored frequency and
 * damping ratio. The setters clamp and store first, then push to the joint if it exists.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace bb {

void FixedJoint2D::Reflect(TypeBuilder<FixedJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("frequency", &FixedJoint2D::frequency_);
    t.Field("dampingRatio", &FixedJoint2D::dampingRatio_);
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    b2WeldJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.ownAnchor);
    def.referenceAngle = f.referenceAngle;
    def.collideConnected = f.collideConnected;
    // The conversion uses the rotational inertia of both bodies, so bodyA and bodyB must be in the
    // def by now. At frequency 0 the stiffness stays zero, which Box2D solves as a rigid weld.
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, std::max(0.0f, dampingRatio_), def.bodyA,
                           def.bodyB);
    return world.CreateJoint(&def);
}

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    PushSpring();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    PushSpring();
}

void FixedJoint2D::PushSpring() {
    auto* weld = static_cast<b2WeldJoint*>(joint());
    if (!weld) return;
    // Zeros are pushed too, so returning to frequency 0 makes a springy weld rigid again.
    float stiffness = 0, damping = 0;
    if (frequency_ > 0)
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, weld->GetBodyA(), weld->GetBodyB());
    weld->SetStiffness(stiffness);
    weld->SetDamping(damping);
}

float FixedJoint2D::referenceAngle() const {
    auto* weld = static_cast<b2WeldJoint*>(joint());
    return weld ? weld->GetReferenceAngle() * kRad2Deg : 0.0f;
}

}  // namespace bb
