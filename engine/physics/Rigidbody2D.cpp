/*
 * Keeps a component's settings and pose in step with a Box2D body that exists while the component
 * is registered with a PhysicsWorld. Setters store the value and, with a body, pass it on;
 * velocity and pose are read from the body when possible. ApplyConstraints decides body type and
 * freeze joint and runs ApplyMass, so changes of type, constraints or restored fields go through
 * it. Transform and body each hold a pose, and seenVersion_ records the transform version they
 * last agreed on. The component speaks degrees, Box2D radians.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Engine.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld.h"

namespace bb {

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Base<Component>();
    t.Field("bodyType", &Rigidbody2D::bodyType_);
    t.Field("mass", &Rigidbody2D::mass_);
    t.Field("useAutoMass", &Rigidbody2D::useAutoMass_);
    t.Field("gravityScale", &Rigidbody2D::gravityScale_);
    t.Field("drag", &Rigidbody2D::drag_);
    t.Field("angularDrag", &Rigidbody2D::angularDrag_);
    t.Field("velocity", &Rigidbody2D::velocity_);
    t.Field("angularVelocity", &Rigidbody2D::angularVelocity_);
    t.Field("constraints", &Rigidbody2D::constraints_);
    t.Field("simulated", &Rigidbody2D::simulated_);
    t.Field("collisionDetectionMode", &Rigidbody2D::collisionDetection_);
    t.Field("sleepMode", &Rigidbody2D::sleepMode_);
    t.Field("collisionGroup", &Rigidbody2D::collisionGroup_);
    t.Method("WakeUp", &Rigidbody2D::WakeUp);
    t.Method("Sleep", &Rigidbody2D::Sleep);
    t.Method("SetSimulated", &Rigidbody2D::SetSimulated);
    t.Method("SetGravityScale", &Rigidbody2D::SetGravityScale);
}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

// ---- Settings ----

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // Not a plain SetType: a dynamic body frozen on every axis has to run as a kinematic one.
    ApplyConstraints();
}

float Rigidbody2D::mass() const {
    // Box2D holds zero mass for static and kinematic bodies, so these report the stored value, as
    // does a dynamic one run as kinematic because it is fully frozen.
    if (useAutoMass_ && body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass)) return;
    mass_ = std::max(mass, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    if (autoMass == useAutoMass_) return;
    // The loop walks a copy of colliders_, so a rebuild that changes the list cannot upset it.
    // ApplyMass comes last, since it reads the new fixtures.
    useAutoMass_ = autoMass;
    // Fixture densities change with the mode.
    if (world_)
        for (Collider2D* c : std::vector<Collider2D*>(colliders_)) world_->RebuildFixtures(*c);
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
    // GetInertia is about the body origin; taking off mass times squared distance moves it to the
    // centre of mass. Mass 2, centre at (3, 0), reported 20: 20 - 2 * 9 = 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
}

Vec2 Rigidbody2D::centerOfMass() const {
    return body_ ? FromB2(body_->GetLocalCenter()) : Vec2{};
}
Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

// The shapes give the inertia at density 1; it is scaled to the body's set mass.
// Thickness and reach of the fixtures, for deciding when a step needs continuous collision.
void Rigidbody2D::MeasureShapes() {
    // Needs a live body, which ApplyMass checks. Sensors, edges and chains are skipped, and if
    // nothing else is attached both values stay 0.
    thickness_ = 0;
    reach_ = 0;
    bool first = true;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        float thin = 0, reach = 0;
        if (f->GetType() == b2Shape::e_circle) {
            auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            thin = c->m_radius;
            reach = c->m_p.Length() + c->m_radius;
        } else if (f->GetType() == b2Shape::e_polygon) {
            auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
            thin = 1e30f;
            // Half the width across each edge's normal, plus the rounding.
            for (int i = 0; i < p->m_count; ++i) {
                // Projects the vertices on this edge's normal to get the width. A 4 by 1 box
                // centred on the origin gives half widths 2 and 0.5, so thin is 0.5, and reach is
                // the corner distance, about 2.06, before the rounding is added.
                float lo = 1e30f, hi = -1e30f;
                for (int k = 0; k < p->m_count; ++k) {
                    float d = b2Dot(p->m_normals[i], p->m_vertices[k]);
                    lo = std::min(lo, d), hi = std::max(hi, d);
                }
                thin = std::min(thin, 0.5f * (hi - lo));
                reach = std::max(reach, p->m_vertices[i].Length());
            }
            thin += p->m_radius;
            reach += p->m_radius;
        } else {
            continue;  // edges and chains: no width of their own
        }
        // thickness_ starts at 0, so taking the minimum for the first fixture would keep it at 0.
        thickness_ = first ? thin : std::min(thickness_, thin);
        reach_ = std::max(reach_, reach);
        first = false;
    }
}

void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    MeasureShapes();
    if (body_->GetType() != b2_dynamicBody) return;
    // Recomputes mass, centre and inertia from the fixture densities, dropping an earlier
    // override; with auto mass that is the final answer.
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    float m = std::max(mass_, 1e-4f);
    float cc = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        // The shape's mass distribution is kept: inertia moves to the centre of mass, scales by m
        // / md.mass and moves back. Shape mass 4, I 12, centre 1 from the origin, set mass 2: (12
        // - 4) * 0.5 = 4, then 4 + 2 = 6.
        float centralInertia = (md.I - md.mass * cc) * (m / md.mass);
        float atOrigin = centralInertia + m * cc;
        // Box2D asserts a positive central inertia after taking the offset back out.
        md.I = centralInertia > 1e-9f && atOrigin - m * cc > 1e-6f * atOrigin ? atOrigin : 0.0f;
    } else {
        // Without fixture mass the set mass sits at the body origin, and zero inertia means
        // torques do not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up. With 0 as the first argument std::max also turns
    // NaN into 0.
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!IsFinite(v)) return;
    if (HasFlags(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlags(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    velocity_ = v;
    // A fully frozen dynamic body is kinematic in Box2D and would really move at a velocity given
    // to it, so it is left out.
    if (body_ && body_->GetType() != b2_staticBody && !IsAllFrozen()) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (freezeRotation()) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    if (body_ && body_->GetType() != b2_staticBody && !IsAllFrozen())
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    ApplyConstraints();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::DestroyFreezeJoint() {
    if (freezeJoint_ && world_) world_->world().DestroyJoint(freezeJoint_);
    freezeJoint_ = nullptr;
}

// Body type and frozen axes. A dynamic body frozen on every axis moves like a kinematic one at rest
// (nothing can push it); one frozen axis is a ground line joint, both axes a ground pin.
void Rigidbody2D::ApplyConstraints() {
    if (!body_) return;
    bool fx = HasFlags(constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlags(constraints_, RigidbodyConstraints2D::FreezePositionY);
    bool fr = freezeRotation();
    b2BodyType type = bodyType_ == RigidbodyType2D::Static      ? b2_staticBody
                      : bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                      : IsAllFrozen()                           ? b2_kinematicBody
                                                                : b2_dynamicBody;
    // Skipped when unchanged, because SetType drops the body's contacts and resets its mass data.
    if (body_->GetType() != type) body_->SetType(type);
    if (bodyType_ == RigidbodyType2D::Dynamic && IsAllFrozen()) {
        // A kinematic body keeps its velocity without forces, so it would drift on.
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    body_->SetFixedRotation(fr);
    // After SetType and SetFixedRotation, which can both recompute the mass from the fixtures, and
    // before the joints, which anchor at the centre of mass found here.
    ApplyMass();
    DestroyFreezeJoint();
    if (type != b2_dynamicBody || (!fx && !fy)) return;
    b2Body* ground = world_->groundBody();
    b2Vec2 v = body_->GetLinearVelocity();
    body_->SetLinearVelocity(b2Vec2(fx ? 0.0f : v.x, fy ? 0.0f : v.y));
    if (fx && fy) {
        b2RevoluteJointDef def;
        def.bodyA = ground;
        def.bodyB = body_;
        // Both anchors are the present centre of mass, so the body is pinned where it is and can
        // still turn about that point.
        def.localAnchorA = body_->GetWorldCenter();
        def.localAnchorB = body_->GetLocalCenter();
        def.userData.pointer = FreezeJointTag(this);
        freezeJoint_ = world_->world().CreateJoint(&def);
    } else {
        b2WheelJointDef def;  // a free slide along the unfrozen axis
        def.bodyA = ground;
        def.bodyB = body_;
        def.localAnchorA = body_->GetWorldCenter();
        def.localAnchorB = body_->GetLocalCenter();
        // With X frozen the axis is (0, 1), so the body slides vertically. Unlike a prismatic
        // joint, a wheel joint leaves rotation free; FreezeRotation is handled by SetFixedRotation
        // above.
        def.localAxisA = fx ? b2Vec2(0, 1) : b2Vec2(1, 0);
        def.userData.pointer = FreezeJointTag(this);
        freezeJoint_ = world_->world().CreateJoint(&def);
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    for (Collider2D* c : colliders_) {
        c->group_ = c->effectiveGroup();
        c->Refilter();
    }
}

// ---- Pose ----

bool Rigidbody2D::TransformSynced() const {
    // The world-wide test comes first and can spare the version lookup. world_ is used unchecked,
    // so callers test body_ first.
    return world_->TransformsUnmoved() || transform().worldVersion() == seenVersion_;
}

Vec2 Rigidbody2D::position() const {
    // A transform moved since the last step is where the body is about to be.
    if (body_ && TransformSynced()) return FromB2(body_->GetPosition());
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (body_ && TransformSynced()) return body_->GetAngle() * kRad2Deg;
    return transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!IsFinite(p)) return;
    // Read before the transform moves, because afterwards rotation() might no longer find body and
    // transform in step.
    float degrees = rotation();
    transform().SetWorldPose(p, degrees);
    if (!body_) return;
    body_->SetTransform(ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    seenVersion_ = transform().worldVersion();
    // The freeze joint still holds the old place on the ground body and would pull back, so it is
    // rebuilt here.
    if (freezeJoint_) ApplyConstraints();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    transform().SetWorldPose(position(), degrees);
    if (!body_) return;
    float current = body_->GetAngle();
    // Turns by the shortest way and keeps whole turns the body has made: at 725 degrees, a request
    // for 10 wraps -715 to 5 and gives 730, which is 10 plus two turns.
    body_->SetTransform(body_->GetPosition(), current + WrapAngle(degrees - current * kRad2Deg) * kDeg2Rad);
    body_->SetAwake(true);
    seenVersion_ = transform().worldVersion();
}

bool Rigidbody2D::GetState(BodyState& out) const {
    if (!body_) return false;
    out.position = FromB2(body_->GetPosition());
    out.angle = body_->GetAngle();
    out.velocity = FromB2(body_->GetLinearVelocity());
    out.angularVelocity = body_->GetAngularVelocity();
    out.awake = body_->IsAwake();
    return true;
}

void Rigidbody2D::SetState(const BodyState& s) {
    if (!body_ || !IsFinite(s.position) || !std::isfinite(s.angle)) return;
    body_->SetTransform(ToB2(s.position), s.angle);
    // Before the velocities, since ApplyConstraints zeroes them on frozen axes and the saved ones
    // must win.
    if (freezeJoint_) ApplyConstraints();
    if (body_->GetType() != b2_staticBody) {
        body_->SetLinearVelocity(ToB2(s.velocity));
        body_->SetAngularVelocity(s.angularVelocity);
    }
    // Last, because setting a non-zero velocity wakes the body.
    body_->SetAwake(s.awake);
    seenVersion_ = transform().worldVersion();
    writtenPosition_ = body_->GetTransform().p;
    writtenAngle_ = body_->GetTransform().q;
}

// The settings were written straight into the fields: hand them all to the body.
void Rigidbody2D::OnRestored() {
    if (!body_) return;
    ApplyConstraints();  // body type, frozen axes and mass
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetBullet(collisionDetection_ == CollisionDetectionMode2D::Continuous);
    body_->SetSleepingAllowed(sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    body_->SetEnabled(simulated_);
    for (Collider2D* c : colliders_) {
        c->group_ = c->effectiveGroup();
        c->Refilter();
    }
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!body_ || !IsFinite(p)) return;
    movePosition_ = p;
    // Tested before the flag is set, so a body asked to both move and turn is listed once. The
    // part not asked for is filled with the current pose.
    if (!hasMovePosition_ && !hasMoveRotation_) world_->movers_.push_back(this);
    hasMovePosition_ = true;
    if (!hasMoveRotation_) moveRotation_ = rotation();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_ || !std::isfinite(degrees)) return;
    moveRotation_ = degrees;
    if (!hasMovePosition_ && !hasMoveRotation_) world_->movers_.push_back(this);
    hasMoveRotation_ = true;
    if (!hasMovePosition_) movePosition_ = position();
}

// ---- Forces ----

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !IsFinite(force)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 relativeForce, ForceMode2D mode) {
    AddForce(GetRelativeVector(relativeForce), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
    if (!body_ || !IsFinite(force) || !IsFinite(position)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// ---- Sleep ----

bool Rigidbody2D::IsSleeping() const {
    return body_ ? !body_->IsAwake() : false;
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D also clears velocity and pending forces when a body is put to sleep.
    if (body_) body_->SetAwake(false);
}

// ---- Frames ----

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
    // Undoes rotation and position, with no scale: body at (2, 0) turned 90 degrees, world point
    // (2, 1) gives (1, 0).
    return RigidFrame(position(), rotation()).Inverse().Apply(worldPoint);
}
Vec2 Rigidbody2D::GetRelativePoint(Vec2 relativePoint) const {
    return RigidFrame(position(), rotation()).Apply(relativePoint);
}
Vec2 Rigidbody2D::GetVector(Vec2 worldVector) const {
    return Rotate(worldVector, -rotation());
}
Vec2 Rigidbody2D::GetRelativeVector(Vec2 relativeVector) const {
    return Rotate(relativeVector, rotation());
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    if (!body_) return velocity_;
    // Spin adds to the linear velocity: at rest but turning 1 radian per second, a point 2 units
    // right of the centre of mass moves at (0, 2).
    return FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}
Vec2 Rigidbody2D::GetRelativePointVelocity(Vec2 relativePoint) const {
    return GetPointVelocity(GetRelativePoint(relativePoint));
}

bool Rigidbody2D::IsTouching(const Collider2D& collider) const {
    // True as soon as one attached collider touches; a body without colliders touches nothing.
    return std::any_of(colliders_.begin(), colliders_.end(),
                       [&](Collider2D* c) { return c->IsTouching(collider); });
}

bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
    return std::any_of(colliders_.begin(), colliders_.end(),
                       [&](Collider2D* c) { return c->IsTouchingLayers(layerMask); });
}

}  // namespace bb
