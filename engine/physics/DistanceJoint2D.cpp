/*
 * Builds a Box2D distance joint from the stored length settings and keeps a live one in step with
 * them. When a build asks for a new measurement, AutoConfigure replaces distance_ before
 * CreateJoint reads it. The setters store their value first and then push the lengths, which does
 * nothing while no joint exists.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace bb {

void DistanceJoint2D::Reflect(TypeBuilder<DistanceJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("distance", &DistanceJoint2D::distance_);
    t.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
    t.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_);
}

namespace {
b2DistanceJoint* Distance(b2Joint* j) {
    return static_cast<b2DistanceJoint*>(j);
}
}  // namespace

void DistanceJoint2D::AutoConfigure(const JointFrames& f) {
    if (!autoConfigureDistance_ || !f.reconfigure) return;
    distance_ = Vec2::Distance(f.ownAnchorWorld, f.connectedAnchorWorld);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    b2DistanceJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.ownAnchor);
    def.collideConnected = f.collideConnected;
    // A Box2D distance joint must not have zero length, so a distance of 0 is built as
    // b2_linearSlop while distance_ stays 0.
    def.length = std::max(distance_, b2_linearSlop);
    // No spring is set, so the limits do the work: distance 3 gives a rod at 3..3, or a rope at
    // 0..3.
    def.minLength = maxDistanceOnly_ ? 0.0f : def.length;
    def.maxLength = def.length;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    // Otherwise the next build that measures would overwrite the distance given here.
    autoConfigureDistance_ = false;
    PushLengths();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    PushLengths();
}

void DistanceJoint2D::PushLengths() {
    auto* d = Distance(joint());
    if (!d) return;
    float length = std::max(distance_, b2_linearSlop);
    // Box2D keeps min <= max: open the range first, then narrow it.
    d->SetMinLength(0.0f);
    d->SetMaxLength(length);
    d->SetLength(length);
    d->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
}

}  // namespace bb
