#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace bb {

namespace {

// How many bodies ahead the per-step loops ask for a body's memory (see Prefetch).
constexpr size_t kBodiesAhead = 8;

std::vector<PhysicsWorld*>& LiveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

float Degrees360(float radians) {
    float d = radians * kRad2Deg;
    if (d >= 0 && d < 360.0f) return d;
    d -= 360.0f * std::floor(d / 360.0f);
    return d < 360.0f ? d : 0.0f;
}

// The nearest live body on the collider's object or an ancestor.
Rigidbody2D* FindHost(Collider2D& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->body()) return rb;
    }
    return nullptr;
}

template <class Fn>
void ForComponents(GameObject* go, uint8_t hook, Fn&& fn) {
    if (!go || go->IsDestroying() || !go->activeInHierarchy() || !(go->componentHooks() & hook)) return;
    // Index loop: a handler may add components to the object.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i];
        if (c->HasHook(hook) && !c->IsDestroying()) fn(*c);
    }
}

// Calls fn on the components (of types that handle `hook`) of the collider's object and of its
// body's object.
template <class Fn>
void ForReceivers(Collider2D& own, Rigidbody2D* body, uint8_t hook, Fn&& fn) {
    GameObject* go = own.gameObject();
    ForComponents(go, hook, fn);
    if (body && body->gameObject() != go) ForComponents(body->gameObject(), hook, fn);
}

Collision2D MakeCollision(const ContactEvent& e, bool forA) {
    Collision2D c;
    c.otherCollider = forA ? e.a.Get() : e.b.Get();
    c.collider = forA ? e.b.Get() : e.a.Get();
    c.otherRigidbody = forA ? e.bodyA.Get() : e.bodyB.Get();
    c.rigidbody = forA ? e.bodyB.Get() : e.bodyA.Get();
    c.gameObject = c.collider->gameObject();
    c.transform = &c.gameObject->transform();
    // Seen from the receiver: incoming minus own, normals pointing at the receiver.
    c.relativeVelocity = forA ? e.relativeVelocity : -e.relativeVelocity;
    Vec2 normal = forA ? -e.normal : e.normal;
    c.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        ContactPoint2D& p = c.contacts[i];
        p.point = e.points[i].point;
        p.normal = normal;
        p.separation = e.points[i].separation;
        p.normalImpulse = e.points[i].normalImpulse;
        p.tangentImpulse = e.points[i].tangentImpulse;
        p.relativeVelocity = c.relativeVelocity;
        p.collider = c.collider;
        p.otherCollider = c.otherCollider;
        p.rigidbody = c.rigidbody;
        p.otherRigidbody = c.otherRigidbody;
    }
    return c;
}

}  // namespace

// ---- Life ----

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      callbacks_(std::make_unique<PhysicsCallbacks>(*this)),
      layers_(LayerSettings::LoadProject()) {
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    LiveWorlds().push_back(this);
    engine_.AddSystem(this);
    Adopt();
}

void PhysicsWorld::Restart() {
    for (Rigidbody2D* rb : bodies_) {
        rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    }
    SyncTransforms();
    Release();
    const b2Vec2 gravity = world_->GetGravity();
    world_ = std::make_unique<b2World>(gravity);
    callbacks_ = std::make_unique<PhysicsCallbacks>(*this);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    touchingContacts_ = 0;
    Adopt();
}

PhysicsWorld::~PhysicsWorld() {
    Release();
    engine_.RemoveSystem(this);
    std::erase(LiveWorlds(), this);
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? Of(*e) : nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    auto& worlds = LiveWorlds();
    for (auto it = worlds.rbegin(); it != worlds.rend(); ++it)
        if (&(*it)->engine_ == &engine) return *it;
    return nullptr;
}

void PhysicsWorld::Adopt() {
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    engine_.ForEachObject([&](GameObject& go) {
        for (Component* c : go.components()) {
            if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) bodies.push_back(rb);
            if (auto* col = dynamic_cast<Collider2D*>(c)) colliders.push_back(col);
            if (auto* j = dynamic_cast<Joint2D*>(c)) joints.push_back(j);
        }
    });
    for (Rigidbody2D* rb : bodies) AddBody(*rb);
    for (Collider2D* c : colliders) AttachCollider(*c);
    for (Joint2D* j : joints) AddJoint(*j);
}

void PhysicsWorld::Release() {
    for (Joint2D* j : joints_) {
        j->DestroyJoint();
        j->world_ = nullptr;
        j->listIndex_ = -1;
    }
    for (Collider2D* c : colliders_) {
        c->DestroyFixtures();
        if (c->staticBody_) world_->DestroyBody(c->staticBody_);
        c->staticBody_ = nullptr;
        c->host_ = nullptr;
        c->world_ = nullptr;
        c->listIndex_ = -1;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->DestroyFreezeJoint();
        world_->DestroyBody(rb->body_);
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->world_ = nullptr;
        rb->listIndex_ = -1;
    }
    joints_.clear();
    jointQueue_.clear();
    breakables_.clear();
    breakSlots_.clear();
    colliders_.clear();
    bodies_.clear();
    slots_.clear();
    movers_.clear();
    seenClock_ = 0;
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
    for (Rigidbody2D* rb : bodies_) rb->body_->SetAwake(true);
}

// ---- Bodies ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.world_) return;
    rb.xf_ = &rb.transform();
    Transform& t = *rb.xf_;
    Vec2 p = t.position().xy();
    b2BodyDef def;
    def.type = rb.bodyType_ == RigidbodyType2D::Static      ? b2_staticBody
               : rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_dynamicBody;
    def.position = IsFinite(p) ? ToB2(p) : b2Vec2(0, 0);
    float angle = t.rotation() * kDeg2Rad;
    def.angle = std::isfinite(angle) ? angle : 0.0f;
    def.linearVelocity = IsFinite(rb.velocity_) ? ToB2(rb.velocity_) : b2Vec2(0, 0);
    def.angularVelocity = std::isfinite(rb.angularVelocity_) ? rb.angularVelocity_ * kDeg2Rad : 0.0f;
    def.linearDamping = std::max(0.0f, rb.drag_);
    def.angularDamping = std::max(0.0f, rb.angularDrag_);
    def.gravityScale = rb.gravityScale_;
    def.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb.simulated_;
    def.allowSleep = rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb.sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.fixedRotation = rb.freezeRotation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);

    rb.world_ = this;
    rb.body_ = world_->CreateBody(&def);
    rb.listIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    slots_.push_back({rb.body_});
    bodiesUnsorted_ = true;
    ++membership_;
    rb.seenVersion_ = t.worldVersion();
    rb.seenScaleVersion_ = t.scaleVersion();
    rb.ApplyConstraints();
    rb.ApplyMass();
    // Colliders below that belonged to a farther body (or were static) now belong here.
    for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->world_ == this && FindHost(*c) != c->host_) AttachCollider(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    // Keep the motion so a re-enabled body carries on.
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    std::vector<Collider2D*> orphans;
    orphans.swap(rb.colliders_);
    for (Collider2D* c : orphans) {
        c->DestroyFixtures();
        c->host_ = nullptr;
    }
    rb.DestroyFreezeJoint();
    world_->DestroyBody(rb.body_);  // joints on it say goodbye and wait for a new body
    rb.body_ = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[rb.listIndex_] = last;
    slots_[rb.listIndex_] = slots_.back();
    last->listIndex_ = rb.listIndex_;
    bodies_.pop_back();
    slots_.pop_back();
    rb.listIndex_ = -1;
    rb.world_ = nullptr;
    bodiesUnsorted_ = true;
    ++membership_;
    std::erase(movers_, &rb);
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    // Colliders that stay in the world find their next body (or become static).
    for (Collider2D* c : orphans)
        if (c->world_ == this && !c->IsDestroying() && c->isActiveAndEnabled()) AttachCollider(*c);
}

void PhysicsWorld::SortBodiesByDepth() {
    for (Rigidbody2D* rb : bodies_) {
        rb->depth_ = 0;
        rb->parentBody_ = nullptr;
        for (Transform* t = rb->xf_->parent(); t; t = t->parent()) {
            ++rb->depth_;
            if (!rb->parentBody_)
                if (auto* p = t->gameObject()->GetComponent<Rigidbody2D>(); p && p->world_ == this)
                    rb->parentBody_ = p;
        }
    }
    // The slots (with the flags of the step so far) move with their bodies.
    std::vector<std::pair<Rigidbody2D*, BodySlot>> sorted(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) sorted[i] = {bodies_[i], slots_[i]};
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first->depth_ < b.first->depth_; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        bodies_[i] = sorted[i].first;
        slots_[i] = sorted[i].second;
        bodies_[i]->listIndex_ = static_cast<int>(i);
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const Rigidbody2D* parent = bodies_[i]->parentBody_;
        slots_[i].parent = parent ? parent->listIndex_ : -1;
    }
    bodiesUnsorted_ = false;
}

// ---- Colliders ----

void PhysicsWorld::AttachCollider(Collider2D& c) {
    ++membership_;
    if (!c.world_) {
        c.world_ = this;
        c.xf_ = &c.transform();
        c.listIndex_ = static_cast<int>(colliders_.size());
        colliders_.push_back(&c);
    }
    Rigidbody2D* host = FindHost(c);
    if (c.host_ && c.host_ != host) {
        c.DestroyFixtures();
        std::erase(c.host_->colliders_, &c);
        c.host_->ApplyMass();
    }
    if (host) {
        if (c.staticBody_) {
            c.DestroyFixtures();
            world_->DestroyBody(c.staticBody_);
            c.staticBody_ = nullptr;
        }
        if (c.host_ != host) host->colliders_.push_back(&c);
    } else if (!c.staticBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        c.staticBody_ = world_->CreateBody(&def);
    }
    c.host_ = host;
    RebuildFixtures(c);
}

void PhysicsWorld::DetachCollider(Collider2D& c) {
    ++membership_;
    if (c.world_ != this) return;
    c.DestroyFixtures();
    if (c.host_) {
        std::erase(c.host_->colliders_, &c);
        c.host_->ApplyMass();
        c.host_ = nullptr;
    }
    if (c.staticBody_) {
        world_->DestroyBody(c.staticBody_);
        c.staticBody_ = nullptr;
    }
    Collider2D* last = colliders_.back();
    colliders_[c.listIndex_] = last;
    last->listIndex_ = c.listIndex_;
    colliders_.pop_back();
    c.listIndex_ = -1;
    c.world_ = nullptr;
}

void PhysicsWorld::RebuildFixtures(Collider2D& c) {
    c.DestroyFixtures();
    b2Body* body = c.host_ ? c.host_->body_ : c.staticBody_;
    if (!body) return;
    Transform& ct = *c.xf_;
    Transform& bt = c.host_ ? *c.host_->xf_ : ct;
    Vec2 origin = bt.position().xy();
    float degrees = bt.rotation();
    if (!IsFinite(origin) || !std::isfinite(degrees)) return;
    if (!c.host_) c.staticBody_->SetTransform(ToB2(origin), degrees * kDeg2Rad);
    Affine2 toBody = RigidFrame(origin, degrees).Inverse() * ct.LocalToWorld();

    c.layer_ = c.gameObject()->layer;
    c.group_ = c.effectiveGroup();
    b2FixtureDef def;
    def.friction = std::max(0.0f, c.friction_);
    def.restitution = std::max(0.0f, c.bounciness_);
    def.density = c.host_ && c.host_->useAutoMass_ ? std::max(0.0f, c.density_) : 1.0f;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    ShapeBuilder builder(body, def, c.fixtures_);
    c.BuildShapes(toBody, builder);

    c.seenScaleVersion_ = ct.scaleVersion();
    c.seenWorldVersion_ = ct.worldVersion();
    c.seenRelativeVersion_ = ct.VersionBelow(&bt);
    if (c.host_) c.host_->ApplyMass();
}

// ---- Joints ----

void PhysicsWorld::AddJoint(Joint2D& j) {
    if (j.world_) return;
    j.world_ = this;
    j.listIndex_ = static_cast<int>(joints_.size());
    joints_.push_back(&j);
    j.Build();
    if (!j.joint_ && j.needsBuild_) QueueJoint(j, false);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
    if (j.world_ != this) return;
    j.DestroyJoint();
    if (j.queued_) std::erase(jointQueue_, &j);
    j.queued_ = j.rebuildQueued_ = false;
    Joint2D* last = joints_.back();
    joints_[j.listIndex_] = last;
    last->listIndex_ = j.listIndex_;
    joints_.pop_back();
    j.listIndex_ = -1;
    j.world_ = nullptr;
}

// ---- Pairwise ignoring and filtering ----

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
    if (ignore) {
        if (!ignoredPairs_.insert(key).second) return;
        a.ignoredPartners_.push_back(b.GetInstanceID());
        b.ignoredPartners_.push_back(a.GetInstanceID());
    } else {
        if (!ignoredPairs_.erase(key)) return;
        std::erase(a.ignoredPartners_, b.GetInstanceID());
        std::erase(b.ignoredPartners_, a.GetInstanceID());
    }
    a.Refilter();
    b.Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return ignoredPairs_.count(PairKey(a.GetInstanceID(), b.GetInstanceID())) > 0;
}

void PhysicsWorld::ForgetIgnores(Collider2D& c) {
    for (int partner : c.ignoredPartners_) {
        ignoredPairs_.erase(PairKey(c.GetInstanceID(), partner));
        if (auto* other = dynamic_cast<Collider2D*>(Object::FindByInstanceID(partner)))
            std::erase(other->ignoredPartners_, c.GetInstanceID());
    }
    c.ignoredPartners_.clear();
}

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (!layers_.Collides(a.layer_, b.layer_)) return false;
    if (a.group_ != 0 && a.group_ == b.group_) return false;
    return ignoredPairs_.empty() || !ignoredPairs_.count(PairKey(a.GetInstanceID(), b.GetInstanceID()));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layers_.Collides(layer1, layer2) == !ignore) return;
    layers_.SetCollides(layer1, layer2, !ignore);
    for (Collider2D* c : colliders_)
        if (c->layer_ == layer1 || c->layer_ == layer2) c->Refilter();
}

// ---- The step ----

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    auto start = std::chrono::steady_clock::now();
    lastDt_ = dt;
    const bool unmoved = TransformsUnmoved();
    SyncBodies(unmoved);
    SyncColliders(unmoved);
    const uint64_t syncedClock = Transform::changeClock(), syncedMembership = membership_;
    SyncJoints();
    ApplyMoves(dt);
    callbacks_->begun.clear();
    lastStepContinuous_ = BeginStep(dt);
    world_->SetContinuousPhysics(lastStepContinuous_);
    world_->Step(dt, velocityIterations, positionIterations);
    ResolveEnters();
    CullBodies();
    // Only the write-back's own moves since the syncs: every transform is as physics last saw it.
    const bool clean = Transform::changeClock() == syncedClock && membership_ == syncedMembership;
    WriteBack();
    seenClock_ = clean ? Transform::changeClock() : 0;
    seenMembership_ = membership_;
    CheckJointBreaks(dt);
    CollectStays();
    ++stepCount_;
    lastStepMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Dispatch();
}

namespace {
bool PoseIsFinite(const b2Body& b) {
    const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(b.GetAngle()) && std::isfinite(v.x) &&
           std::isfinite(v.y) && std::isfinite(b.GetAngularVelocity());
}
}  // namespace

bool PhysicsWorld::BeginStep(float dt) {
    std::vector<Rigidbody2D*> lost;
    const bool sweep = continuousCollision;
    bool fast = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + kBodiesAhead < slots_.size()) Prefetch(slots_[i + kBodiesAhead].body);
        BodySlot& slot = slots_[i];
        const b2Body* b = slot.body;
        slot.awakeBefore = b->IsAwake();
        if (!slot.awakeBefore || !b->IsEnabled()) continue;  // not stepped
        Rigidbody2D* rb = bodies_[i];
        if (!PoseIsFinite(*b)) {
            LogError("physics: " + rb->gameObject()->name + " has a pose or velocity that is not finite; removed");
            lost.push_back(rb);
        } else if (sweep && !fast && b->GetType() != b2_staticBody) {
            fast = FastEnoughToTunnel(*b, *rb, dt);
        }
    }
    if (lost.empty()) return fast;
    RemoveLost(lost);  // what is left is tested again without them
    return sweep && AnyBodyFastEnoughToTunnel(dt);
}

// After the step: bodies whose pose is not finite, or that fell below the scene's kill depth, go.
void PhysicsWorld::CullBodies() {
    const std::optional<float>& killDepth = engine_.activeScene().killDepth;
    const bool checkDepth = killDepth.has_value();
    const float depth = checkDepth ? *killDepth : 0.0f;
    std::vector<Rigidbody2D*> lost;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + kBodiesAhead < slots_.size()) Prefetch(slots_[i + kBodiesAhead].body);
        BodySlot& slot = slots_[i];
        const b2Body* b = slot.body;
        slot.awakeAfter = b->IsAwake();
        if (!slot.awakeAfter || !b->IsEnabled()) continue;  // not stepped, so not changed
        if (!PoseIsFinite(*b)) {
            LogError("physics: " + bodies_[i]->gameObject()->name + " has a pose or velocity that is not finite; removed");
            lost.push_back(bodies_[i]);
        } else if (checkDepth && b->GetPosition().y < depth) {
            lost.push_back(bodies_[i]);
        }
    }
    awakeAfterRead_ = lost.empty();  // a removal may wake the bodies its parts touched
    if (!lost.empty()) RemoveLost(lost);
}

void PhysicsWorld::RemoveLost(const std::vector<Rigidbody2D*>& lost) {
    for (Rigidbody2D* rb : lost) {
        if (rb->world_ != this) continue;  // an earlier removal took it already
        ++removedBodies_;
        rb->body_->SetEnabled(false);
        GameObject* root = rb->gameObject();
        while (Transform* parent = root->transform().parent()) root = parent->gameObject();
        if (root->IsDestroying()) continue;
        if (removalHandler_)
            removalHandler_(*root);
        else
            Destroy(root);
    }
}

void PhysicsWorld::SyncTransforms() {
    const bool unmoved = TransformsUnmoved();
    SyncBodies(unmoved);
    SyncColliders(unmoved);
}

bool PhysicsWorld::TransformsUnmoved() const {
    return seenClock_ != 0 && Transform::changeClock() == seenClock_ && membership_ == seenMembership_;
}

// Someone moved a body's object (or an ancestor): the body jumps there. When no transform moved
// since the last write-back, every body is where its transform is.
void PhysicsWorld::SyncBodies(bool unmoved) {
    if (unmoved) return;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        Transform& t = *rb->xf_;
        if (t.scaleVersion() != rb->seenScaleVersion_) {
            rb->seenScaleVersion_ = t.scaleVersion();
            bodiesUnsorted_ = true;  // may have been re-parented
            // Anchors live in the scaled object space: joints on this body are rebuilt.
            for (b2JointEdge* e = rb->body_->GetJointList(); e; e = e->next) {
                uintptr_t tag = e->joint->GetUserData().pointer;
                if (tag && !(tag & 1u)) QueueJoint(*reinterpret_cast<Joint2D*>(tag), true);
            }
        }
        if (t.worldVersion() == rb->seenVersion_) continue;
        rb->seenVersion_ = t.worldVersion();
        Vec2 p = t.position().xy();
        float target = t.rotation() * kDeg2Rad;
        if (!IsFinite(p) || !std::isfinite(target)) continue;
        // Keep the body's winding so joint angles do not jump by whole turns.
        float current = rb->body_->GetAngle();
        float angle = current + WrapAngle((target - current) * kRad2Deg) * kDeg2Rad;
        rb->body_->SetTransform(ToB2(p), angle);
        rb->body_->SetAwake(true);
        slots_[i].awakeBefore = true;
        if (rb->freezeJoint_) rb->ApplyConstraints();
    }
}

// Fixtures follow the collider's scale, its pose relative to its body, and its object's layer.
void PhysicsWorld::SyncColliders(bool unmoved) {
    if (unmoved && LayerNumber::changes() == seenLayerChanges_) return;
    seenLayerChanges_ = LayerNumber::changes();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->host_ && !c->staticBody_) continue;
        if (unmoved) {
            // Nothing to compare: no transform changed since the last look.
        } else if (Transform& ct = *c->xf_; ct.scaleVersion() != c->seenScaleVersion_) {
            AttachCollider(*c);  // scale, mirroring or parent changed: maybe another body too
        } else if (c->host_) {
            const Transform& bt = *c->host_->xf_;
            if (&bt != &ct && ct.VersionBelow(&bt) != c->seenRelativeVersion_) RebuildFixtures(*c);
        } else if (ct.worldVersion() != c->seenWorldVersion_) {
            c->seenWorldVersion_ = ct.worldVersion();
            Vec2 p = ct.position().xy();
            float degrees = ct.rotation();
            if (IsFinite(p) && std::isfinite(degrees))
                c->staticBody_->SetTransform(ToB2(p), degrees * kDeg2Rad);
        }
        int layer = c->gameObject()->layer;
        if (layer != c->layer_) {
            c->layer_ = layer;
            c->Refilter();
        }
    }
}

// Joints waiting for a body, or whose bodies changed scale. The rest cost nothing per step.
void PhysicsWorld::SyncJoints() {
    if (jointQueue_.empty()) return;
    std::vector<Joint2D*> queue;
    queue.swap(jointQueue_);
    for (Joint2D* j : queue) j->queued_ = false;
    for (Joint2D* j : queue) {
        if (j->world_ != this || j->broken_ || j->connectedLost_) continue;
        if (j->joint_ && j->rebuildQueued_) {
            j->rebuildQueued_ = false;
            j->Rebuild();
        } else if (!j->joint_) {
            j->Build();
        }
        if (!j->joint_ && j->needsBuild_) QueueJoint(*j, false);  // still waiting
    }
    if (jointQueue_.empty()) jointQueue_.swap(queue), jointQueue_.clear();
}

void PhysicsWorld::QueueJoint(Joint2D& j, bool rebuild) {
    if (rebuild) j.rebuildQueued_ = true;
    if (j.queued_) return;
    j.queued_ = true;
    jointQueue_.push_back(&j);
}

void PhysicsWorld::UpdateBreakable(Joint2D& j) {
    bool breakable = j.joint_ && (std::isfinite(j.breakForce_) || std::isfinite(j.breakTorque_));
    if (breakable && j.breakIndex_ < 0) {
        j.breakIndex_ = static_cast<int>(breakables_.size());
        breakables_.push_back(&j);
        breakSlots_.emplace_back();
    } else if (!breakable && j.breakIndex_ >= 0) {
        Joint2D* last = breakables_.back();
        breakables_[j.breakIndex_] = last;
        breakSlots_[j.breakIndex_] = breakSlots_.back();
        last->breakIndex_ = j.breakIndex_;
        breakables_.pop_back();
        breakSlots_.pop_back();
        j.breakIndex_ = -1;
    }
    if (breakable) breakSlots_[j.breakIndex_] = {j.joint_, j.joint_->GetBodyA(), j.joint_->GetBodyB()};
}

namespace {
// Moves smaller than this change nothing one could see (Box2D lets contacts overlap 25 times more).
constexpr float kHairDistance = 0.0002f;
constexpr float kHairTurn = 0.05f * kDeg2Rad;
}  // namespace

bool PhysicsWorld::IsHairMove(const Rigidbody2D& rb) const {
    const b2Body* b = rb.body_;
    if (rb.hasMovePosition_ && (ToB2(rb.movePosition_) - b->GetPosition()).Length() > kHairDistance) return false;
    if (rb.hasMoveRotation_ &&
        std::fabs(WrapAngle(rb.moveRotation_ - b->GetAngle() * kRad2Deg) * kDeg2Rad) > kHairTurn)
        return false;
    return true;
}

void PhysicsWorld::ApplyMoves(float dt) {
    b2Vec2 g = world_->GetGravity();
    for (Rigidbody2D* rb : movers_) {
        b2Body* b = rb->body_;
        // A sleeping body already where it is asked to be stays asleep: a balance holding a
        // settled part upright costs nothing until something touches it.
        if (!b->IsAwake() && IsHairMove(*rb)) {
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            continue;
        }
        rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        // Box2D caps a step's motion; longer moves jump (nothing is pushed on the way).
        b2Vec2 delta = ToB2(rb->movePosition_) - b->GetPosition();
        float turn = WrapAngle(rb->moveRotation_ - b->GetAngle() * kRad2Deg) * kDeg2Rad;
        bool jumpMove = rb->hasMovePosition_ && delta.Length() > 0.9f * b2_maxTranslation;
        bool jumpTurn = rb->hasMoveRotation_ && std::fabs(turn) > 0.9f * b2_maxRotation;
        if (jumpMove || jumpTurn) {
            b->SetTransform(jumpMove ? ToB2(rb->movePosition_) : b->GetPosition(),
                            jumpTurn ? b->GetAngle() + turn : b->GetAngle());
            if (jumpMove) rb->hasMovePosition_ = false, delta.SetZero();
            if (jumpTurn) rb->hasMoveRotation_ = false, turn = 0;
        }
        if (rb->hasMovePosition_) {
            b2Vec2 need = (1.0f / dt) * delta;
            // Gravity adds its share during the step; take it out in advance.
            if (b->GetType() == b2_dynamicBody) need -= (dt * b->GetGravityScale()) * g;
            b->SetLinearVelocity(need);
        }
        if (rb->hasMoveRotation_) b->SetAngularVelocity(turn / dt);
        rb->movedByVelocity_ = rb->hasMovePosition_;
        rb->turnedByVelocity_ = rb->hasMoveRotation_;
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        // Waking an awake body would restart its sleep timer: a body held still never slept.
        if (!b->IsAwake()) b->SetAwake(true);
        slots_[rb->listIndex_].awakeBefore = true;
    }
}

namespace {
// Whether a fixture that Box2D sweeps fast bodies against (static or kinematic, not a trigger)
// overlaps a box.
class SweepTargetQuery final : public b2QueryCallback {
public:
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() || f->GetBody()->GetType() == b2_dynamicBody) return true;
        found = true;
        return false;
    }
};
}  // namespace

// Box2D's continuous collision sweeps every awake body touching the ground, which costs a pile
// several times its discrete step; a step needs it only when something could pass through a
// surface: an awake body moving more than a share of its thickness at the velocity it enters the
// step with (its farthest point's turn included), with a static or kinematic shape within its
// reach this step (or, for a bullet, anything at all). Slower bodies overlap a surface by less
// than that for a step and are pushed back out the way they came.
bool PhysicsWorld::AnyBodyFastEnoughToTunnel(float dt) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + kBodiesAhead < slots_.size()) Prefetch(slots_[i + kBodiesAhead].body);
        const b2Body* b = slots_[i].body;
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        if (FastEnoughToTunnel(*b, *bodies_[i], dt)) return true;
    }
    return false;
}

// One awake, enabled, moving body of AnyBodyFastEnoughToTunnel.
bool PhysicsWorld::FastEnoughToTunnel(const b2Body& b, const Rigidbody2D& rb, float dt) const {
    if (rb.reach_ <= 0) return false;
    float motion = (b.GetLinearVelocity().Length() + std::fabs(b.GetAngularVelocity()) * rb.reach_) * dt;
    if (motion <= continuousThreshold * rb.thickness_) return false;
    if (b.IsBullet()) return true;
    // Everything the body can reach in this step, whichever way it turns.
    float reach = rb.reach_ + motion + b2_aabbExtension;
    b2AABB box;
    box.lowerBound = b.GetPosition() - b2Vec2(reach, reach);
    box.upperBound = b.GetPosition() + b2Vec2(reach, reach);
    SweepTargetQuery query;
    world_->QueryAABB(&query, box);
    return query.found;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : movers_) {
        b2Body* b = rb->body_;
        if (rb->movedByVelocity_) b->SetLinearVelocity(ToB2(rb->savedVelocity_));
        if (rb->turnedByVelocity_) b->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->movedByVelocity_ = rb->turnedByVelocity_ = false;
        slots_[rb->listIndex_].awakeAfter = b->IsAwake();  // putting a velocity back wakes a body
    }
    movers_.clear();
    if (bodiesUnsorted_) SortBodiesByDepth();
    // Parents first, so a child's world pose is set against its parent's new one. Sleeping bodies
    // are skipped unless a parent body moved them along, and so is a body whose pose is the one it
    // wrote last while nothing moved its transform since: its transform is marked dirty only when
    // it changed. Siblings (a figure's parts) share their parent's frame, computed once.
    const Transform* frameOf = nullptr;
    uint64_t frameVersion = 0;
    Transform::ParentFrame frame;
    anyFellAsleep_ = false;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        // The Box2D body of a slot further on, and the component of a nearer one that will be read.
        if (const size_t far = i + kBodiesAhead;
            far < count && (!awakeAfterRead_ || slots_[far].awakeBefore || slots_[far].awakeAfter))
            Prefetch(slots_[far].body);
        const size_t near = i + kBodiesAhead / 2;
        if (near < count && (slots_[near].awakeBefore || (awakeAfterRead_ ? slots_[near].awakeAfter : slots_[near].body->IsAwake())))
            Prefetch(bodies_[near]);
        BodySlot& slot = slots_[i];
        b2Body* b = slot.body;
        const bool awake = awakeAfterRead_ ? slot.awakeAfter : b->IsAwake();
        anyFellAsleep_ |= slot.awakeBefore && !awake;
        const bool moved = (awake || slot.awakeBefore) && b->IsEnabled() && b->GetType() != b2_staticBody;
        slot.written = moved || (slot.parent >= 0 && slots_[slot.parent].written);
        if (!slot.written) continue;
        Rigidbody2D* rb = bodies_[i];
        Transform& t = *rb->xf_;
        const b2Transform& pose = b->GetTransform();
        if (pose.p == rb->writtenPosition_ && pose.q.s == rb->writtenAngle_.s && pose.q.c == rb->writtenAngle_.c &&
            t.worldVersion() == rb->seenVersion_) {
            slot.written = false;  // children bodies have nothing to follow either
            continue;
        }
        rb->writtenPosition_ = pose.p;
        rb->writtenAngle_ = pose.q;
        const Vec2 position = FromB2(pose.p);
        const float degrees = Degrees360(b->GetAngle());
        if (const Transform* parent = t.parent()) {
            if (parent != frameOf || parent->worldVersion() != frameVersion) {
                frame = parent->FrameForChildren();
                frameOf = parent;
                frameVersion = parent->worldVersion();
            }
            t.SetWorldPose(position, degrees, frame);
        } else {
            t.SetWorldPose(position, degrees);
        }
        rb->seenVersion_ = t.worldVersion();
    }
    awakeAfterRead_ = false;
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    float inv = 1.0f / dt;
    auto& broken = callbacks_->breaks;
    size_t before = broken.size();
    // Whether the last step solved the body (so the forces of its joints are new): awake now, or a
    // body of ours that was awake when the step began and fell asleep in it.
    auto solved = [this](const b2Body* b) {
        if (b->IsAwake()) return true;
        if (!anyFellAsleep_ || b->GetType() == b2_staticBody) return false;
        const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
        return !rb || rb->world_ != this || slots_[rb->listIndex_].awakeBefore;
    };
    for (size_t i = 0; i < breakables_.size(); ++i) {
        if (i + kBodiesAhead < breakSlots_.size()) {
            Prefetch(breakSlots_[i + kBodiesAhead].a);
            Prefetch(breakSlots_[i + kBodiesAhead].b);
        }
        // A joint between bodies that slept through the step holds the forces it was checked with.
        const BreakSlot& slot = breakSlots_[i];
        if (!solved(slot.a) && !solved(slot.b)) continue;
        Joint2D* j = breakables_[i];
        float force = j->joint_->GetReactionForce(inv).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(inv));
        if (force > j->breakForce_ || torque > j->breakTorque_) broken.emplace_back(j);
    }
    for (size_t i = before; i < broken.size(); ++i) {
        Joint2D* j = broken[i].Get();
        j->broken_ = true;
        j->DestroyJoint();
    }
}

// Begin events were recorded mid-step; their impulses are known only now.
void PhysicsWorld::ResolveEnters() {
    for (ContactEvent& e : callbacks_->events) {
        if (!e.contact) continue;
        Vec2 velocity = e.relativeVelocity;
        PhysicsCallbacks::ReadContact(e.contact, e, false);
        e.relativeVelocity = velocity;
        e.contact = nullptr;
    }
}

void PhysicsWorld::CollectStays() {
    auto& begun = callbacks_->begun;
    std::sort(begun.begin(), begun.end());
    // The touching contacts in the world list's order (newest first) without walking the list,
    // which also holds every pair whose boxes merely overlap.
    stayOrder_.clear();
    for (const auto& [contact, serial] : callbacks_->touching) stayOrder_.emplace_back(serial, contact);
    std::sort(stayOrder_.begin(), stayOrder_.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    if (checkStayOrder) {
        size_t k = 0;
        bool same = true;
        for (b2Contact* c = world_->GetContactList(); c && same; c = c->GetNext())
            if (c->IsTouching()) same = k < stayOrder_.size() && stayOrder_[k++].second == c;
        stayOrderMismatches_ += !same || k != stayOrder_.size();
    }
    touchingContacts_ = static_cast<int>(stayOrder_.size());
    for (const auto& [serial, contact] : stayOrder_) {
        if (!contact->GetFixtureA()->GetBody()->IsAwake() && !contact->GetFixtureB()->GetBody()->IsAwake())
            continue;
        if (std::binary_search(begun.begin(), begun.end(), contact)) continue;
        if (!PhysicsCallbacks::ColliderOf(contact->GetFixtureA()) ||
            !PhysicsCallbacks::ColliderOf(contact->GetFixtureB()))
            continue;
        ContactEvent e = callbacks_->MakeEvent(ContactEvent::Kind::Stay, contact);
        PhysicsCallbacks::ReadContact(contact, e, true);
        callbacks_->events.push_back(e);
    }
    begun.clear();
}

void PhysicsWorld::Dispatch() {
    std::vector<Ref<Joint2D>> breaks;
    breaks.swap(callbacks_->breaks);
    for (const Ref<Joint2D>& ref : breaks) {
        Joint2D* j = ref.Get();
        if (!j) continue;
        ForComponents(j->gameObject(), kHookJointBreak, [j](Component& c) { c.OnJointBreak2D(*j); });
        Destroy(j);
    }
    auto& list = callbacks_->delivering;
    list.clear();
    list.swap(callbacks_->events);  // handlers that destroy things record into a fresh list
    for (const ContactEvent& e : list) {
        for (bool forA : {true, false}) {
            Collider2D* own = forA ? e.a.Get() : e.b.Get();
            Collider2D* other = forA ? e.b.Get() : e.a.Get();
            if (!own || !other) break;
            Rigidbody2D* body = forA ? e.bodyA.Get() : e.bodyB.Get();
            if (e.trigger) {
                ForReceivers(*own, body, kHookTrigger, [&](Component& c) {
                    if (e.kind == ContactEvent::Kind::Enter)
                        c.OnTriggerEnter2D(*other);
                    else if (e.kind == ContactEvent::Kind::Stay)
                        c.OnTriggerStay2D(*other);
                    else
                        c.OnTriggerExit2D(*other);
                });
            } else {
                Collision2D collision = MakeCollision(e, forA);
                ForReceivers(*own, body, kHookCollision, [&](Component& c) {
                    if (e.kind == ContactEvent::Kind::Enter)
                        c.OnCollisionEnter2D(collision);
                    else if (e.kind == ContactEvent::Kind::Stay)
                        c.OnCollisionStay2D(collision);
                    else
                        c.OnCollisionExit2D(collision);
                });
            }
        }
    }
    list.clear();
}

}  // namespace bb
