#pragma once
// A spring between the anchors (Box2D distance joint with stiffness). Frequency 0 makes it rigid.
// With autoConfigureDistance the rest length is the anchors' distance when joined.
#include "engine/physics/Joint2D.h"

namespace bb {

class SpringJoint2D final : public Joint2D {
    BB_COMPONENT(SpringJoint2D)
public:
    static void Reflect(TypeBuilder<SpringJoint2D>& t);
    float distance() const { return distance_; }
    void SetDistance(float distance);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool autoConfigure) { autoConfigureDistance_ = autoConfigure; }

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;
    void AutoConfigure(const JointFrames& frames) override;

private:
    void PushSpring();
    float distance_ = 1;
    float frequency_ = 1;
    float dampingRatio_ = 0;
    bool autoConfigureDistance_ = true;
};

}  // namespace bb
