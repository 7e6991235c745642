#pragma once
// Pulls the anchor of its body towards a world target with a spring (Box2D mouse joint); the
// finger drag uses it. With autoConfigureTarget the target starts at the anchor.
#include "engine/physics/Joint2D.h"

namespace bb {

class TargetJoint2D final : public Joint2D {
    BB_COMPONENT(TargetJoint2D)
public:
    static void Reflect(TypeBuilder<TargetJoint2D>& t);
    Vec2 target() const { return target_; }
    void SetTarget(Vec2 target);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void SetAutoConfigureTarget(bool autoConfigure) { autoConfigureTarget_ = autoConfigure; }

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;
    void AutoConfigure(const JointFrames& frames) override;

private:
    void PushSpring();
    Vec2 target_;
    float maxForce_ = 1000;
    float frequency_ = 5;
    float dampingRatio_ = 1;
    bool autoConfigureTarget_ = true;
};

}  // namespace bb
