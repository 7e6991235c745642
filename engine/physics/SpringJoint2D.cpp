/*
 * Holds two anchors at a rest length with a Box2D distance joint, springy when frequency_ is above
 * 0 and a rigid rod otherwise. AutoConfigure measures the length that CreateJoint reads, so it
 * must run first to have an effect. The setters store their value, then push the spring into the
 * live joint or call Rebuild.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "engine/physics/B2Convert.h"

namespace bb {

void SpringJoint2D::Reflect(TypeBuilder<SpringJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("distance", &SpringJoint2D::distance_);
    t.Field("frequency", &SpringJoint2D::frequency_);
    t.Field("dampingRatio", &SpringJoint2D::dampingRatio_);
    t.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
}

namespace {
b2DistanceJoint* Distance(b2Joint* j) {
    return static_cast<b2DistanceJoint*>(j);
}
}  // namespace

void SpringJoint2D::AutoConfigure(const JointFrames& f) {
    // Without the reconfigure flag the stored length survives, so a plain rebuild doesn't adopt
    // the bodies' current spacing.
    if (!autoConfigureDistance_ || !f.reconfigure) return;
    distance_ = Vec2::Distance(f.ownAnchorWorld, f.connectedAnchorWorld);
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    b2DistanceJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.ownAnchor);
    def.collideConnected = f.collideConnected;
    // A stored distance_ of 0 still gives Box2D a positive length.
    def.length = std::max(distance_, b2_linearSlop);
    // Frequency 0 is a rigid rod; otherwise the spring alone holds the length.
    def.minLength = frequency_ > 0 ? 0.0f : def.length;
    def.maxLength = frequency_ > 0 ? FLT_MAX : def.length;
    if (frequency_ > 0)
        b2LinearStiffness(def.stiffness, def.damping, frequency_, std::max(0.0f, dampingRatio_), def.bodyA,
                          def.bodyB);
    return world.CreateJoint(&def);
}

void SpringJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    // Cleared before Rebuild, so a measurement can't replace the length just given.
    autoConfigureDistance_ = false;
    Rebuild();
}

void SpringJoint2D::SetFrequency(float hertz) {
    // The length limits are set only in CreateJoint, so crossing 0 needs a new joint: 2 to 0
    // rebuilds, 2 to 3 just updates the spring.
    bool rigidChanged = (hertz > 0) != (frequency_ > 0);
    frequency_ = std::max(0.0f, hertz);
    if (rigidChanged)
        Rebuild();
    else
        PushSpring();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    PushSpring();
}

void SpringJoint2D::PushSpring() {
    auto* d = Distance(joint());
    if (!d) return;
    float stiffness = 0, damping = 0;
    if (frequency_ > 0)
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, d->GetBodyA(), d->GetBodyB());
    d->SetStiffness(stiffness);
    d->SetDamping(damping);
}

}  // namespace bb
