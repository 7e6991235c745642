#pragma once
// Keeps the anchors at `distance` (Box2D distance joint); with maxDistanceOnly they may come closer,
// like a rope. With autoConfigureDistance the distance is measured when joined.
#include "engine/physics/Joint2D.h"

namespace bb {

class DistanceJoint2D final : public Joint2D {
    BB_COMPONENT(DistanceJoint2D)
public:
    static void Reflect(TypeBuilder<DistanceJoint2D>& t);
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool autoConfigure) { autoConfigureDistance_ = autoConfigure; }

protected:
    b2Joint* CreateJoint(b2World& world, const JointFrames& frames) override;
    void AutoConfigure(const JointFrames& frames) override;

private:
    void PushLengths();
    float distance_ = 1;
    bool maxDistanceOnly_ = false;
    bool autoConfigureDistance_ = true;
};

}  // namespace bb
