#pragma once
// A pin between two bodies (Box2D revolute joint). Angles are the own body's angle relative to the
// connected body, minus the angle they had when joined; limits and motor may change at any time.
#include "engine/physics/Joint2D.h"
#include "engine/physics/JointTypes.h"

namespace bb {

class HingeJoint2D final : public Joint2D {
    BB_COMPONENT(HingeJoint2D)
public:
    static void Reflect(TypeBuilder<HingeJoint2D>& t);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    float referenceAngle() const;  // degrees
    float jointAngle() const;      // degrees
    float jointSpeed() const;      // degrees per second
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;

private:
    void PushLimits();
    void PushMotor();

    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace bb
