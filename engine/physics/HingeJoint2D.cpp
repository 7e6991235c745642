/*
 * Builds a Box2D revolute joint from the stored limits and motor and passes later changes to the
 * live joint without rebuilding it. Settings are held in degrees and converted to radians on the
 * way into Box2D, and readings are converted back on the way out. Setters work without a joint as
 * well: the stored value is then used by the next CreateJoint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace bb {

void HingeJoint2D::Reflect(TypeBuilder<HingeJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("useLimits", &HingeJoint2D::useLimits_);
    t.Field("limits", &HingeJoint2D::limits_);
    t.Field("useMotor", &HingeJoint2D::useMotor_);
    t.Field("motor", &HingeJoint2D::motor_);
    t.Method("SetUseLimits", &HingeJoint2D::SetUseLimits);
    t.Method("SetUseMotor", &HingeJoint2D::SetUseMotor);
}

namespace {
b2RevoluteJoint* Revolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    b2RevoluteJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.connectedAnchor);
    def.localAnchorB = ToB2(f.ownAnchor);
    def.referenceAngle = f.referenceAngle;
    def.collideConnected = f.collideConnected;
    def.enableLimit = useLimits_;
    // Box2D requires lower <= upper, so the pair is sorted here while limits_ keeps the order it
    // was given. Limits of 30 and -90 become -90..30 degrees, about -1.571..0.524 radians.
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint()) Revolute(joint())->EnableLimit(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    PushLimits();
}

// Must sort and convert just as CreateJoint does, or a rebuild would change the range.
void HingeJoint2D::PushLimits() {
    if (!joint()) return;
    Revolute(joint())->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
                                 std::max(limits_.min, limits_.max) * kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint()) Revolute(joint())->EnableMotor(use);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    PushMotor();
}

void HingeJoint2D::PushMotor() {
    if (!joint()) return;
    Revolute(joint())->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    // Box2D does not accept a negative maximum torque; a reversed motor is expressed by a negative
    // motorSpeed.
    Revolute(joint())->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
}

float HingeJoint2D::referenceAngle() const {
    return joint() ? Revolute(joint())->GetReferenceAngle() * kRad2Deg : 0.0f;
}
float HingeJoint2D::jointAngle() const {
    return joint() ? Revolute(joint())->GetJointAngle() * kRad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
    return joint() ? Revolute(joint())->GetJointSpeed() * kRad2Deg : 0.0f;
}
float HingeJoint2D::GetMotorTorque(float timeStep) const {
    // Box2D wants the inverse step, so 0.02 s is passed as 50. A step of zero or less gives 0 and
    // avoids the division.
    return joint() && timeStep > 0 ? Revolute(joint())->GetMotorTorque(1.0f / timeStep) : 0.0f;
}

}  // namespace bb
