/*
 * Ties a collider component to its Box2D fixtures. Enabling attaches it to the current physics
 * world, and disabling or destroying detaches it. Changes to offset or trigger rebuild the
 * fixtures, while friction, bounciness and group are updated on the existing ones. The geometry
 * and touch queries read the live fixtures, so without any they report no overlap and no contact.
 */
#include "engine/physics/Collider2D.h"
#include "engine/core/Engine.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace bb {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Base<Component>();
    t.Field("offset", &Collider2D::offset_);
    t.Field("isTrigger", &Collider2D::isTrigger_);
    t.Field("friction", &Collider2D::friction_);
    t.Field("bounciness", &Collider2D::bounciness_);
    t.Field("density", &Collider2D::density_);
    t.Field("collisionGroup", &Collider2D::collisionGroup_);
    t.Method("SetIsTrigger", &Collider2D::SetIsTrigger);
}

Collider2D::~Collider2D() {
    if (world_) world_->DetachCollider(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AttachCollider(*this);
}

// Saved settings were written into the fields: the fixtures are made again from them.
void Collider2D::OnRestored() {
    if (world_) world_->RebuildFixtures(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->DetachCollider(*this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->DetachCollider(*this);
    // Asks the current world rather than world_, so this also runs for a collider that is not
    // attached.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ForgetIgnores(*this);
}

// DestroyFixture frees each fixture, so the list is cleared at once to leave no dangling pointers.
void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
}

// Bodies in contact are woken too: one asleep on top of this collider would otherwise stay hanging
// after the pair stops colliding.
void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures_) {
        f->Refilter();
        b2Body* body = f->GetBody();
        body->SetAwake(true);
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
}

void Collider2D::ShapeChanged() {
    // Without a host or a static body there is nothing to carry fixtures, so the new setting just
    // stays in its field.
    if (world_ && (host_ || staticBody_)) world_->RebuildFixtures(*this);
}

float Collider2D::MaxScale(const Affine2& m) {
    // The lengths of the map's two columns are its axis scales, so mirroring and rotation do not
    // matter: a scale of (-2, 3) gives 3.
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// ---- Settings ----

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction_);
        // Box2D stores the mixed friction in a contact when it is created, so existing contacts
        // keep the old value until reset. The list covers the whole body, hence the check for this
        // fixture.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->contact->ResetFriction();
    }
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(0.0f, bounciness);
    for (b2Fixture* f : fixtures_) {
        f->SetRestitution(bounciness_);
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f)
                e->contact->ResetRestitution();
    }
}

void Collider2D::SetDensity(float density) {
    if (!std::isfinite(density)) return;
    density_ = std::max(0.0f, density);
    // Density counts only when the body works out its own mass, so otherwise the rebuild is
    // spared.
    if (host_ && host_->useAutoMass()) ShapeChanged();
}

void Collider2D::SetCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    // Resolved again because a group of 0 falls back to the body's: own 0 on a body with group 3
    // gives 3.
    group_ = effectiveGroup();
    Refilter();
}

int Collider2D::effectiveGroup() const {
    if (collisionGroup_ != 0) return collisionGroup_;
    return host_ ? host_->collisionGroup() : 0;
}

int Collider2D::layer() const {
    return gameObject()->layer;
}

// ---- Geometry ----

bool Collider2D::OverlapPoint(Vec2 point) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    return Physics2D::ClosestPoint(point, *this);
}

Bounds2D Collider2D::bounds() const {
    // With no fixtures the result is an empty box at the object's position, not at the collider's
    // offset.
    if (fixtures_.empty()) {
        Vec2 p = transform().position().xy();
        return {p, p};
    }
    // From the shapes at the body's pose now (Box2D's own boxes cover the last step's sweep).
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(0, 0);
    // The first box replaces the zero one instead of being combined with it, which would stretch
    // the bounds to the world origin.
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {  // a chain has one per segment
            b2AABB one;
            shape->ComputeAABB(&one, f->GetBody()->GetTransform(), child);
            if (first)
                box = one;
            else
                box.Combine(one);
            first = false;
        }
    }
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

namespace {
// Calls fn(other collider) for every touching contact of the collider's fixtures.
template <class Fn>
bool AnyTouching(const std::vector<b2Fixture*>& fixtures, Fn&& fn) {
    for (b2Fixture* f : fixtures) {
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // Box2D keeps a contact as soon as the bounding boxes overlap, before the shapes
            // themselves meet.
            if (!c->IsTouching()) continue;
            b2Fixture* other = c->GetFixtureA() == f   ? c->GetFixtureB()
                               : c->GetFixtureB() == f ? c->GetFixtureA()
                                                       : nullptr;
            // The contact belongs to another fixture on the same body.
            if (!other) continue;
            // The walk ends at the first collider fn accepts. One with several fixtures may be
            // offered more than once, so fn should not count.
            if (Collider2D* oc = PhysicsCallbacks::ColliderOf(other); oc && fn(*oc)) return true;
        }
    }
    return false;
}
}  // namespace

bool Collider2D::IsTouching(const Collider2D& other) const {
    return AnyTouching(fixtures_, [&](const Collider2D& c) { return &c == &other; });
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return AnyTouching(fixtures_,
                       [&](const Collider2D& c) { return Physics2D::Contains(layerMask, c.layer()); });
}

}  // namespace bb
