#pragma once
// A rigid body driving its object's transform. Colliders on this object and on descendants without
// a body of their own are its shapes. Angles are degrees and angular velocities degrees per second;
// settings may be changed at any time and apply at once.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsEnums.h"

#include <box2d/b2_math.h>

class b2Body;
class b2Joint;

namespace bb {

class Collider2D;
class PhysicsWorld;

// A body's exact motion state as Box2D holds it (angle in radians), for saving and comparing worlds.
struct BodyState {
    Vec2 position;
    float angle = 0;
    Vec2 velocity;
    float angularVelocity = 0;  // radians per second
    bool awake = true;
};

class Rigidbody2D final : public Component {
    BB_COMPONENT(Rigidbody2D)
public:
    static void Reflect(TypeBuilder<Rigidbody2D>& t);
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    // Mass in kilograms; the colliders' shapes set the inertia. With useAutoMass the colliders'
    // densities set both.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float inertia() const;
    Vec2 centerOfMass() const;  // in the body's frame
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return HasFlags(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);
    bool IsAllFrozen() const { return HasFlags(constraints_, RigidbodyConstraints2D::FreezeAll); }

    // Not simulated: no contacts, no motion, joints idle; the body keeps its state.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    // Colliders of this body with the same non-zero group never touch each other (a figure's
    // parts); a collider's own non-zero group wins over the body's.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);

    // Pose of the body (its object's world position and angle).
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Reaches the pose during the next physics step, pushing what is in the way.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 relativeForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // Body frame <-> world.
    Vec2 GetPoint(Vec2 worldPoint) const;
    Vec2 GetRelativePoint(Vec2 relativePoint) const;
    Vec2 GetVector(Vec2 worldVector) const;
    Vec2 GetRelativeVector(Vec2 relativeVector) const;
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    Vec2 GetRelativePointVelocity(Vec2 relativePoint) const;

    bool IsTouching(const Collider2D& collider) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    // The exact state of the live body; false when the body is not in a physics world.
    bool GetState(BodyState& out) const;
    // Puts the live body in that state. The transform is left alone: the caller sets it to the
    // pose it saved with the state, so body and transform agree without a round trip in degrees.
    void SetState(const BodyState& state);

    // The Box2D body while the component is live in a physics world (for the bridge and tools).
    b2Body* body() const { return body_; }
    // Whether the body was awake when the last physics step began.

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRestored() override;

private:
    // Whether the Box2D body is where the transform is (nothing moved the transform since).
    bool TransformSynced() const;
    friend class PhysicsWorld;
    friend class PhysicsCallbacks;
    void ApplyMass();
    void MeasureShapes();
    void ApplyConstraints();
    void DestroyFreezeJoint();

    // Settings (what templates write).
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    int collisionGroup_ = 0;

    // Bridge state.
    PhysicsWorld* world_ = nullptr;
    Transform* xf_ = nullptr;  // own transform, cached for the step loops
    b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;  // ground joint holding frozen axes
    std::vector<Collider2D*> colliders_;
    int listIndex_ = -1;
    float thickness_ = 0;  // half the thinnest fixture's width: moving less per step cannot tunnel
    float reach_ = 0;      // farthest fixture point from the body origin
    int depth_ = 0;                      // hierarchy depth: parents write back before children
    Rigidbody2D* parentBody_ = nullptr;  // nearest ancestor body
    uint64_t seenVersion_ = 0;           // transform worldVersion last synced
    uint64_t seenScaleVersion_ = 0;
    b2Vec2 writtenPosition_{0, 0};  // the body's pose at its last write-back
    b2Rot writtenAngle_{0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool movedByVelocity_ = false;  // velocities replaced for this step, restored after it
    bool turnedByVelocity_ = false;
    Vec2 movePosition_;
    float moveRotation_ = 0;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0;
};

}  // namespace bb
