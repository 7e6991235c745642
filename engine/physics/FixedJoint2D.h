#pragma once
// Holds two bodies at their relative pose (Box2D weld joint); frequency 0 is rigid, otherwise a
// spring of that frequency (Hz) and damping ratio.
#include "engine/physics/Joint2D.h"

namespace bb {

class FixedJoint2D final : public Joint2D {
    BB_COMPONENT(FixedJoint2D)
public:
    static void Reflect(TypeBuilder<FixedJoint2D>& t);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    float referenceAngle() const;  // degrees

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;

private:
    void PushSpring();
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace bb
