#pragma once
// The physics of one engine: a Box2D world plugged into the frame loop. Each fixed step it pushes
// transforms that someone moved into their bodies, rebuilds fixtures whose object changed scale or
// relative pose, steps Box2D, writes the bodies' poses back, breaks overloaded joints and then
// delivers joint-break, collision and trigger events, never from inside Box2D. Handlers may create
// and destroy anything; an object being destroyed hears no further events.
//
// Create one next to the engine and destroy it first:  Engine e; PhysicsWorld physics(e);
// Physics components made before it exists are picked up when it is created. The physics
// components have no per-frame hooks, so the engine never visits them per frame; their lifecycle
// hooks (enable, disable, destroy) drive them.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerSettings.h"

namespace bb {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class PhysicsCallbacks;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of Engine::Current(), or nullptr.
    static PhysicsWorld* Current();
    static PhysicsWorld* Of(const Engine& engine);

    Engine& engine() const { return engine_; }
    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    LayerSettings& layers() { return layers_; }
    const LayerSettings& layers() const { return layers_; }

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = false;      // casts and overlaps report trigger colliders
    bool queriesStartInColliders = true;  // a ray starting inside a collider hits it at distance 0
    // Continuous collision runs in a step only when some awake body moves more than this share of
    // its thickness in it (slower bodies cannot pass through anything); false: never.
    float continuousThreshold = 1.0f;
    bool continuousCollision = true;
    bool lastStepContinuous() const { return lastStepContinuous_; }

    void FixedStep(float dt) override;
    // Starts Box2D afresh with the same bodies, colliders and joints, taken in the order of the
    // scene's objects: what follows no longer depends on what the world held before (the
    // broad-phase tree, the order of its lists, cached contacts and their impulses, sleep timers).
    // A run restarted from the same objects steps the same. Bodies keep their poses and motion.
    void Restart();
    // Puts bodies and fixtures where their transforms are now, as the next step would; for queries
    // while the world is paused (time scale 0) after things were moved, spawned or resized.
    void SyncTransforms();

    // Bodies the world gives up on: one whose pose or velocity is not finite (never stepped: it would
    // spread through contacts and joints; it is logged), and one that fell below the active scene's
    // kill depth. Each is taken out of the simulation at once and its topmost object handed to the
    // removal handler (one for every world), by default destroyed; the game routes it through its
    // own removal, so pools take their copies back.
    using RemovalHandler = std::function<void(GameObject& root)>;
    static void SetRemovalHandler(RemovalHandler handler) { removalHandler_ = std::move(handler); }
    long removedBodyCount() const { return removedBodies_; }

    // Pairs of colliders that never touch (kept until either is destroyed).
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    size_t ignoredPairCount() const { return ignoredPairs_.size(); }
    // Matrix, group and pairwise checks together.
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    // A collision group number no one uses yet.
    int NewCollisionGroup() { return nextGroup_++; }
    int nextCollisionGroup() const { return nextGroup_; }
    void SetNextCollisionGroup(int group) { nextGroup_ = group; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);

    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<Joint2D*>& joints() const { return joints_; }
    double lastStepMs() const { return lastStepMs_; }
    float lastStepDt() const { return lastDt_; }
    long stepCount() const { return stepCount_; }
    int touchingContactCount() const { return touchingContacts_; }
    // Tests: each step's stays also walk the world's whole contact list and count the steps whose
    // touching contacts, in order, differ from the ones the stays were made of.
    static inline bool checkStayOrder = false;
    long stayOrderMismatches() const { return stayOrderMismatches_; }
    b2Body* groundBody() const { return ground_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class PhysicsCallbacks;

    // Component registration (from OnEnable/OnDisable).
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AttachCollider(Collider2D& c);
    void DetachCollider(Collider2D& c);
    void RebuildFixtures(Collider2D& c);
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    void ForgetIgnores(Collider2D& c);
    void QueueJoint(Joint2D& j, bool rebuild);
    void UpdateBreakable(Joint2D& j);
    void Adopt();
    void Release();

    // The step. `unmoved`: no transform changed since the last write-back, which the syncs saw.
    bool TransformsUnmoved() const;
    void SyncBodies(bool unmoved);
    void SyncColliders(bool unmoved);
    void SyncJoints();
    void ApplyMoves(float dt);
    bool AnyBodyFastEnoughToTunnel(float dt) const;
    bool FastEnoughToTunnel(const b2Body& b, const Rigidbody2D& rb, float dt) const;
    // Just before Box2D's step, in one visit per body: the awake state as the step begins, bodies
    // whose pose is not finite removed, and whether the step needs continuous collision.
    bool BeginStep(float dt);
    bool IsHairMove(const Rigidbody2D& rb) const;
    void WriteBack();
    void CheckJointBreaks(float dt);
    void CollectStays();
    void Dispatch();
    void SortBodiesByDepth();
    void ResolveEnters();
    void CullBodies();
    void RemoveLost(const std::vector<Rigidbody2D*>& lost);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<PhysicsCallbacks> callbacks_;
    LayerSettings layers_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    // What the step's loops read of each body, side by side in the order of bodies_: a sleeping
    // body costs a look at its Box2D body (which Box2D's own step reads too) and nothing more.
    struct BodySlot {
        b2Body* body = nullptr;
        int parent = -1;           // slot of the nearest ancestor body (parents come first), or -1
        bool awakeBefore = false;  // awake when the step began: one that fell asleep in it still moved
        bool written = false;      // its pose was written back this step
        bool awakeAfter = false;   // awake after the step (read by the cull, for the write-back)
    };
    std::vector<BodySlot> slots_;
    bool anyFellAsleep_ = false;  // some body awake when the last step began sleeps after it
    bool awakeAfterRead_ = false;  // the slots' awakeAfter hold for every body now
    // Transform::changeClock() when the syncs and the write-back last saw every transform (0: not
    // so, something moved a transform in between), and membership_ then; membership_ grows when a
    // body or collider comes or goes.
    uint64_t seenClock_ = 0;
    uint64_t membership_ = 0, seenMembership_ = 0;
    uint64_t seenLayerChanges_ = 0;  // LayerNumber::changes() at the last collider sync
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> jointQueue_;  // to build or rebuild before the next step
    std::vector<Joint2D*> breakables_;  // live joints with a finite break force or torque
    struct BreakSlot {
        b2Joint* joint;
        b2Body* a;
        b2Body* b;
    };
    std::vector<BreakSlot> breakSlots_;  // the Box2D side of breakables_, in the same order
    std::vector<Rigidbody2D*> movers_;  // bodies with a MovePosition/MoveRotation this step
    std::unordered_set<uint64_t> ignoredPairs_;
    bool bodiesUnsorted_ = false;
    int nextGroup_ = 1;
    double lastStepMs_ = 0;
    bool lastStepContinuous_ = false;
    float lastDt_ = 0.02f;
    long stepCount_ = 0;
    int touchingContacts_ = 0;
    std::vector<std::pair<uint64_t, b2Contact*>> stayOrder_;  // touching contacts by serial, newest first
    long stayOrderMismatches_ = 0;
    static inline RemovalHandler removalHandler_;
    long removedBodies_ = 0;
};

}  // namespace bb
