#pragma once
// Drives the own body towards an offset from the connected body (Box2D motor joint): `linearOffset`
// in the connected body's frame, `angularOffset` in degrees. With autoConfigureOffset the offsets
// are measured when joined. Anchors are not used.
#include "engine/physics/Joint2D.h"

namespace bb {

class RelativeJoint2D final : public Joint2D {
    BB_COMPONENT(RelativeJoint2D)
public:
    static void Reflect(TypeBuilder<RelativeJoint2D>& t);
    Vec2 linearOffset() const { return linearOffset_; }
    void SetLinearOffset(Vec2 offset);
    float angularOffset() const { return angularOffset_; }
    void SetAngularOffset(float degrees);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float torque);
    float correctionScale() const { return correctionScale_; }
    void SetCorrectionScale(float scale);
    bool autoConfigureOffset() const { return autoConfigureOffset_; }
    void SetAutoConfigureOffset(bool autoConfigure);

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;
    void AutoConfigure(const JointFrames& frames) override;

private:
    Vec2 linearOffset_;
    float angularOffset_ = 0;
    float maxForce_ = 10000;
    float maxTorque_ = 10000;
    float correctionScale_ = 0.3f;
    bool autoConfigureOffset_ = true;
};

}  // namespace bb
