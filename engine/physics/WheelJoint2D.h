#pragma once
// A wheel on a suspension (Box2D wheel joint). It sits on the chassis; `connectedBody` is the
// wheel, which turns freely (or by the motor) and slides on a spring along the suspension angle.
#include "engine/physics/Joint2D.h"
#include "engine/physics/JointTypes.h"

namespace bb {

class WheelJoint2D final : public Joint2D {
    BB_COMPONENT(WheelJoint2D)
public:
    static void Reflect(TypeBuilder<WheelJoint2D>& t);
    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D suspension);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    float jointTranslation() const;
    float jointLinearSpeed() const;
    float jointSpeed() const;  // wheel turn rate relative to the chassis, degrees per second
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;
    bool ownIsBodyA() const override { return true; }

private:
    void PushSpring();
    void PushMotor();
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace bb
