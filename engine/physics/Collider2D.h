#pragma once
// Base of the shapes that collide. A collider belongs to the nearest Rigidbody2D on its object or
// an ancestor (placed by its pose relative to that body); without one it is static scenery. It
// collides on its object's layer and follows the object's world scale: a negative x scale
// mirrors it.
#include <vector>

#include "engine/core/Reflection.h"

class b2Body;
class b2Fixture;

namespace bb {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
    BB_COMPONENT(Collider2D)
public:
    static void Reflect(TypeBuilder<Collider2D>& t);
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }  // used when the body has useAutoMass
    void SetDensity(float density);
    // Colliders with the same non-zero group never touch each other; 0 takes the body's group.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);
    // The group in force (own, else the body's).
    int effectiveGroup() const;

    int layer() const;  // the object's layer
    Rigidbody2D* attachedRigidbody() const { return host_; }

    // Nearest point of the collider to `point` (the point itself when inside).
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    Bounds2D bounds() const;
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    // Box2D fixtures currently standing for this collider (several for split polygons).
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRestored() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // Adds the shapes, given the map from this collider's local space into the body's frame.
    virtual void BuildShapes(const Affine2& toBody, ShapeBuilder& out) const = 0;
    // A shape setting changed: rebuild the fixtures now when live.
    void ShapeChanged();
    // Largest absolute scale of a map (circles grow with the larger axis).
    static float MaxScale(const Affine2& m);

private:
    friend class PhysicsWorld;
    friend class PhysicsCallbacks;
    friend class Rigidbody2D;
    void DestroyFixtures();
    // Re-checks the fixtures' pairs (layer, group, ignores changed) and wakes who is affected.
    void Refilter();

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    int collisionGroup_ = 0;

    // Bridge state.
    PhysicsWorld* world_ = nullptr;
    Transform* xf_ = nullptr;       // own transform, cached for the step loops
    Rigidbody2D* host_ = nullptr;   // the body it belongs to, nullptr when static
    b2Body* staticBody_ = nullptr;  // own static body when there is no Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    std::vector<int> ignoredPartners_;  // instance ids of colliders ignored pairwise
    int listIndex_ = -1;
    int layer_ = 0;  // layer the fixtures were filtered with
    int group_ = 0;  // effective group the fixtures were filtered with
    uint64_t seenScaleVersion_ = 0;
    uint64_t seenWorldVersion_ = 0;    // static colliders: pose last pushed
    uint64_t seenRelativeVersion_ = 0;  // newest change between it and its body's transform
};

}  // namespace bb
