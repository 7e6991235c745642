/*
 * Keeps the settings of a Box2D motor joint and passes changes on to the live joint when there is
 * one. Setters store first, so a joint created later starts from the same values. AutoConfigure
 * overwrites the stored offsets and CreateJoint reads them, so measuring has to come before
 * creating.
 */
#include "engine/physics/RelativeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace bb {

void RelativeJoint2D::Reflect(TypeBuilder<RelativeJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("linearOffset", &RelativeJoint2D::linearOffset_);
    t.Field("angularOffset", &RelativeJoint2D::angularOffset_);
    t.Field("maxForce", &RelativeJoint2D::maxForce_);
    t.Field("maxTorque", &RelativeJoint2D::maxTorque_);
    t.Field("correctionScale", &RelativeJoint2D::correctionScale_);
    t.Field("autoConfigureOffset", &RelativeJoint2D::autoConfigureOffset_);
}

namespace {
b2MotorJoint* Motor(b2Joint* j) {
    return static_cast<b2MotorJoint*>(j);
}
}  // namespace

void RelativeJoint2D::AutoConfigure(const JointFrames& f) {
    if (!autoConfigureOffset_ || !f.reconfigure) return;
    // The own origin seen from the connected body: connected at (2, 0) turned 90 degrees and own
    // at (5, 1) gives (1, -3).
    linearOffset_ = FromB2(f.connected->GetLocalPoint(f.own->GetPosition()));
    angularOffset_ = f.referenceAngle * kRad2Deg;
}

b2Joint* RelativeJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    b2MotorJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.collideConnected = f.collideConnected;
    def.linearOffset = ToB2(linearOffset_);
    def.angularOffset = angularOffset_ * kDeg2Rad;
    // Limits and scale are clamped again here because Reflect binds the raw fields, which can then
    // be written without passing through the setters.
    def.maxForce = std::max(0.0f, maxForce_);
    def.maxTorque = std::max(0.0f, maxTorque_);
    def.correctionFactor = std::clamp(correctionScale_, 0.0f, 1.0f);
    return world.CreateJoint(&def);
}

void RelativeJoint2D::SetLinearOffset(Vec2 offset) {
    linearOffset_ = offset;
    // An explicit offset turns measuring off for both offsets, or the next AutoConfigure could
    // overwrite it.
    autoConfigureOffset_ = false;
    if (joint()) Motor(joint())->SetLinearOffset(ToB2(offset));
}

void RelativeJoint2D::SetAngularOffset(float degrees) {
    angularOffset_ = degrees;
    autoConfigureOffset_ = false;
    if (joint()) Motor(joint())->SetAngularOffset(degrees * kDeg2Rad);
}

void RelativeJoint2D::SetMaxForce(float force) {
    maxForce_ = std::max(0.0f, force);
    if (joint()) Motor(joint())->SetMaxForce(maxForce_);
}

void RelativeJoint2D::SetMaxTorque(float torque) {
    maxTorque_ = std::max(0.0f, torque);
    if (joint()) Motor(joint())->SetMaxTorque(maxTorque_);
}

void RelativeJoint2D::SetCorrectionScale(float scale) {
    correctionScale_ = std::clamp(scale, 0.0f, 1.0f);
    if (joint()) Motor(joint())->SetCorrectionFactor(correctionScale_);
}

void RelativeJoint2D::SetAutoConfigureOffset(bool autoConfigure) {
    autoConfigureOffset_ = autoConfigure;
    if (autoConfigure) Reconfigure();
}

}  // namespace bb
