/*
 * Mounts a wheel on a chassis with a Box2D wheel joint: a sprung slide along one axis plus an
 * optional motor. CreateJoint builds it from the suspension and motor settings; later changes go
 * to the live joint through PushSpring and PushMotor, except a new axis angle, which needs
 * Rebuild. Settings are stored as given and negative damping or torque is raised to 0 on the way
 * to Box2D. Angular speeds are degrees here and radians in Box2D.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace bb {

void WheelJoint2D::Reflect(TypeBuilder<WheelJoint2D>& t) {
    t.Base<Joint2D>();
    t.Field("suspension", &WheelJoint2D::suspension_);
    t.Field("useMotor", &WheelJoint2D::useMotor_);
    t.Field("motor", &WheelJoint2D::motor_);
    t.Method("SetUseMotor", &WheelJoint2D::SetUseMotor);
}

namespace {
b2WheelJoint* Wheel(b2Joint* j) {
    return static_cast<b2WheelJoint*>(j);
}
}  // namespace

// The chassis (own body) carries the suspension axis; the wheel is body B.
b2Joint* WheelJoint2D::CreateJoint(b2World& world, const JointFrames& f) {
    b2WheelJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.connected;
    def.localAnchorA = ToB2(f.ownAnchor);
    def.localAnchorB = ToB2(f.connectedAnchor);
    // The angle is applied in world space and then converted to the chassis frame, so the chassis
    // rotation at creation decides the local axis. From then on the axis turns with the chassis.
    b2Vec2 axis = ToB2(Rotate({1, 0}, suspension_.angle));
    def.localAxisA = f.own->GetLocalVector(axis);
    def.collideConnected = f.collideConnected;
    def.enableMotor = useMotor_;
    // A motorSpeed of 360 becomes about 6.283 radians per second.
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    if (suspension_.frequency > 0)
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency,
                          std::max(0.0f, suspension_.dampingRatio), def.bodyA, def.bodyB);
    return world.CreateJoint(&def);
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    // The axis is fixed when the joint is created, while stiffness and damping can change on a
    // live one. Compare before suspension_ is overwritten, or the change goes unnoticed.
    bool axisChanged = suspension.angle != suspension_.angle;
    suspension_ = suspension;
    if (axisChanged)
        Rebuild();
    else
        PushSpring();
}

void WheelJoint2D::PushSpring() {
    auto* wheel = Wheel(joint());
    if (!wheel) return;
    // A frequency of 0 or less leaves both at 0, which removes the spring from the live joint.
    float stiffness = 0, damping = 0;
    if (suspension_.frequency > 0)
        b2LinearStiffness(stiffness, damping, suspension_.frequency, std::max(0.0f, suspension_.dampingRatio),
                          wheel->GetBodyA(), wheel->GetBodyB());
    wheel->SetStiffness(stiffness);
    wheel->SetDamping(damping);
}

void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint()) Wheel(joint())->EnableMotor(use);
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    PushMotor();
}

void WheelJoint2D::PushMotor() {
    // Without a joint the stored motor_ waits for CreateJoint.
    if (!joint()) return;
    Wheel(joint())->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    Wheel(joint())->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
}

float WheelJoint2D::jointTranslation() const {
    return joint() ? Wheel(joint())->GetJointTranslation() : 0.0f;
}
float WheelJoint2D::jointLinearSpeed() const {
    return joint() ? Wheel(joint())->GetJointLinearSpeed() : 0.0f;
}
float WheelJoint2D::jointSpeed() const {
    return joint() ? Wheel(joint())->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}
// Box2D wants the inverse step: 0.02 s is passed as 50. A step of 0 or less returns 0 instead of
// dividing.
float WheelJoint2D::GetMotorTorque(float timeStep) const {
    return joint() && timeStep > 0 ? Wheel(joint())->GetMotorTorque(1.0f / timeStep) : 0.0f;
}

}  // namespace bb
