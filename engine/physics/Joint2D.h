#pragma once
// Base of the joints. A joint sits on an object with a Rigidbody2D and ties it to `connectedBody`
// (none = the world). `anchor` is in the object's local space, `connectedAnchor` in the connected
// object's local space (a world point without a connected body); both follow scale and mirroring.
// A joint whose force or torque in a step exceeds its break limit breaks: OnJointBreak2D goes to
// the components of its object and the joint component is destroyed. When the connected body is
// destroyed the joint is removed and stays absent.
#include <limits>

#include "engine/core/Reflection.h"

class b2Body;
class b2Joint;
class b2World;

namespace bb {

class PhysicsWorld;
class Rigidbody2D;

// Where a joint attaches, worked out from the transforms when it is built.
struct JointFrames {
    b2Body* own = nullptr;        // the joint's body
    b2Body* connected = nullptr;  // the connected body, or the world's ground
    Vec2 ownAnchor;               // anchor in the own body's frame
    Vec2 connectedAnchor;         // connected anchor in the connected body's frame
    Vec2 ownAnchorWorld;
    Vec2 connectedAnchorWorld;
    float referenceAngle = 0;  // own angle minus connected angle at joining, radians
    bool collideConnected = false;
    bool mirroredChanged = false;  // rebuilt because the own object flipped
    bool reconfigure = false;      // first build, or anchors/bodies changed: measure again
};

class Joint2D : public Component {
    BB_COMPONENT(Joint2D)
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static void Reflect(TypeBuilder<Joint2D>& t);
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);

    // Force and torque the joint applied to its own body in the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    Vec2 GetReactionForce(float timeStep) const;
    float GetReactionTorque(float timeStep) const;

    bool broken() const { return broken_; }
    // The joint exists in the physics world now (not waiting for a body, not removed).
    bool isLive() const { return joint_ != nullptr; }
    b2Joint* joint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Saved settings were written into the fields: build again with them.
    void OnRestored() override;
    // What the joint measured when it was first built (the connected anchor is a field): whether
    // the anchor was measured, the reference angle and the facing it was taken in; null before.
    Json SaveFrame() const;
    void LoadFrame(const Json& frame);

protected:
    Joint2D() = default;
    virtual b2Joint* CreateJoint(b2World& world, const JointFrames& frames) = 0;
    // True for joints whose own body is Box2D's body A (reaction forces are then reversed).
    virtual bool ownIsBodyA() const { return false; }
    // Called before building: joints that measure something at joining do it here.
    virtual void AutoConfigure(const JointFrames&) {}
    // Rebuild now when live (a setting that Box2D fixes at creation changed).
    void Rebuild();
    // Measure the auto-configured values again at the next build, and rebuild.
    void Reconfigure();

private:
    friend class PhysicsWorld;
    friend class PhysicsCallbacks;
    void Build();
    void DestroyJoint();
    bool ComputeFrames(JointFrames& out);

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;

    // Bridge state.
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    int listIndex_ = -1;
    bool broken_ = false;
    bool needsBuild_ = false;
    bool connectedLost_ = false;  // its connected body was destroyed: stays absent
    bool anchorConfigured_ = false;
    bool reconfigure_ = true;
    bool queued_ = false;
    bool rebuildQueued_ = false;
    int breakIndex_ = -1;
    bool hasReference_ = false;
    bool builtMirrored_ = false;
    bool frameLoaded_ = false;  // the reference angle came from a saved scene: keep its turns
    float referenceAngle_ = 0;
};

}  // namespace bb
