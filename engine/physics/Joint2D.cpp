/*
 * Manages the life of a Box2D joint for the joint components, which supply only CreateJoint and,
 * if they measure something, AutoConfigure. Setters change a field and call Rebuild or
 * Reconfigure, which destroy the joint and run Build; Build gets its anchors and reference angle
 * from ComputeFrames. What was measured at the first join is kept across rebuilds and saves, until
 * a setter clears its flag. A build that lacks a body sets needsBuild_, while a lost connected
 * body ends attempts until SetConnectedBody is called.
 */
#include "engine/physics/Joint2D.h"
#include "engine/core/Engine.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace bb {

namespace {
// The same angle as `expected`, moved by whole turns to sit next to `actual` (Box2D body angles
// keep their winding, transform angles do not).
float AlignTurns(float expected, float actual) {
    constexpr float kTurn = 2.0f * kPi;
    // Box2D does not wrap the joint angle, so a reference off by a whole turn would make the joint
    // unwind it. In degrees: expected 10 and actual 370 differ by one turn, giving 370.
    return expected + kTurn * std::round((actual - expected) / kTurn);
}
}  // namespace

void Joint2D::Reflect(TypeBuilder<Joint2D>& t) {
    t.Base<Component>();
    t.Field("connectedBody", &Joint2D::connectedBody_);
    t.Field("anchor", &Joint2D::anchor_);
    t.Field("connectedAnchor", &Joint2D::connectedAnchor_);
    t.Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_);
    t.Field("enableCollision", &Joint2D::enableCollision_);
    t.Field("breakForce", &Joint2D::breakForce_);
    t.Field("breakTorque", &Joint2D::breakTorque_);
    t.Property("frame", &Joint2D::SaveFrame, &Joint2D::LoadFrame);
}

Joint2D::~Joint2D() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddJoint(*this);
}

void Joint2D::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint2D::OnDestroy() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint2D::OnRestored() {
    if (world_) world_->UpdateBreakable(*this);
    // A built joint keeps what it measured (a restored one got its saved offsets with its
    // fields); one never built measures when it is built.
    if (hasReference_)
        Rebuild();
    else
        Reconfigure();
}

Json Joint2D::SaveFrame() const {
    if (!anchorConfigured_ && !hasReference_) return nullptr;
    // LoadFrame reads these by position, so the order and the count of four must match there.
    return Json::array({anchorConfigured_, hasReference_, referenceAngle_, builtMirrored_});
}

void Joint2D::LoadFrame(const Json& frame) {
    // Without a usable frame both flags are cleared, so the next build measures afresh.
    if (!frame.is_array() || frame.size() != 4) {
        anchorConfigured_ = hasReference_ = false;
        return;
    }
    ReadNumberAs(frame[0], anchorConfigured_);
    ReadNumberAs(frame[1], hasReference_);
    ReadNumberAs(frame[2], referenceAngle_);
    ReadNumberAs(frame[3], builtMirrored_);
    frameLoaded_ = hasReference_;
    if (frameLoaded_) reconfigure_ = false;  // a joint that was built keeps what it measured
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}
Rigidbody2D* Joint2D::connectedBody() const {
    return connectedBody_.Get();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    connectedLost_ = false;
    // Both measurements belong to the old body: the connected anchor is in its space and the angle
    // is relative to it.
    anchorConfigured_ = false;
    hasReference_ = false;
    Reconfigure();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    // The connected anchor is derived from this one and must be measured again; the reference
    // angle stays as first joined.
    anchorConfigured_ = false;
    Reconfigure();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    // Keeps the next build from measuring over the anchor given here.
    autoConfigureConnectedAnchor_ = false;
    Reconfigure();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigureConnectedAnchor_ = autoConfigure;
    anchorConfigured_ = false;
    Reconfigure();
}

void Joint2D::SetBreakForce(float force) {
    breakForce_ = force;
    if (world_) world_->UpdateBreakable(*this);
}

void Joint2D::SetBreakTorque(float torque) {
    breakTorque_ = torque;
    if (world_) world_->UpdateBreakable(*this);
}

void Joint2D::Reconfigure() {
    // The flag outlives a Rebuild that returns early, so the request is met by a later build.
    reconfigure_ = true;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool collide) {
    if (collide == enableCollision_) return;
    enableCollision_ = collide;
    Rebuild();
}

Vec2 Joint2D::GetReactionForce(float timeStep) const {
    if (!joint_ || timeStep <= 0) return {};
    Vec2 f = FromB2(joint_->GetReactionForce(1.0f / timeStep));
    // Box2D reports the reaction on body B, so it is reversed when the own body is A.
    return ownIsBodyA() ? -f : f;
}

float Joint2D::GetReactionTorque(float timeStep) const {
    if (!joint_ || timeStep <= 0) return 0;
    float t = joint_->GetReactionTorque(1.0f / timeStep);
    return ownIsBodyA() ? -t : t;
}

Vec2 Joint2D::reactionForce() const {
    return world_ ? GetReactionForce(world_->lastStepDt()) : Vec2{};
}
float Joint2D::reactionTorque() const {
    return world_ ? GetReactionTorque(world_->lastStepDt()) : 0.0f;
}

void Joint2D::Rebuild() {
    if (!world_ || broken_) return;
    DestroyJoint();
    Build();
}

void Joint2D::DestroyJoint() {
    if (joint_ && world_) world_->world().DestroyJoint(joint_);
    // Cleared before UpdateBreakable, so that call no longer finds the destroyed joint here.
    joint_ = nullptr;
    if (world_) world_->UpdateBreakable(*this);
}

// Anchors and the reference angle from the transforms (the bodies may not have caught up with a
// transform moved this frame, the transforms are the truth).
bool Joint2D::ComputeFrames(JointFrames& f) {
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* other = connectedBody_.Get();
    // Tells a reference that was never set, meaning the world, from one whose body is gone; Get()
    // gives null for both.
    bool assigned = !(connectedBody_ == Ref<Rigidbody2D>{});
    if (assigned && !other) {
        connectedLost_ = true;  // its body was destroyed before we could join
        return false;
    }
    if (!own || !own->body() || (other && !other->body())) return false;
    if (other == own) {
        LogWarning("joint on " + name() + " is connected to its own body; ignored");
        connectedLost_ = true;
        return false;
    }
    Transform& ot = own->transform();
    f.own = own->body();
    f.connected = other ? other->body() : world_->groundBody();
    f.ownAnchorWorld = ot.TransformPoint(anchor_);
    // Box2D bodies have no scale, so the anchor goes through world space into a frame of position
    // and rotation only. With scale 2 and no rotation, anchor (1, 0) becomes (2, 0).
    f.ownAnchor = RigidFrame(ot.position().xy(), ot.rotation()).Inverse().Apply(f.ownAnchorWorld);
    // Measured once: repeating it on each rebuild would hide any drift between the two anchors by
    // moving the joint.
    if (autoConfigureConnectedAnchor_ && !anchorConfigured_) {
        connectedAnchor_ =
            other ? other->transform().InverseTransformPoint(f.ownAnchorWorld) : f.ownAnchorWorld;
        anchorConfigured_ = true;
    }
    if (other) {
        Transform& ct = other->transform();
        f.connectedAnchorWorld = ct.TransformPoint(connectedAnchor_);
        f.connectedAnchor =
            RigidFrame(ct.position().xy(), ct.rotation()).Inverse().Apply(f.connectedAnchorWorld);
    } else {
        // The ground body's frame is taken as world space, so one point serves as both.
        f.connectedAnchorWorld = f.connectedAnchor = connectedAnchor_;
    }
    // The relative angle when first joined; a flip of the own object mirrors it.
    bool mirrored = ot.mirrored();
    // Taken from the bodies, as only they carry the whole turns that the wrapped transform angles
    // lack.
    float actual = f.own->GetAngle() - f.connected->GetAngle();
    if (!hasReference_) {
        float otherDegrees = other ? other->transform().rotation() : 0.0f;
        referenceAngle_ = WrapAngle(ot.rotation() - otherDegrees) * kDeg2Rad;
        hasReference_ = true;
    } else if (mirrored != builtMirrored_) {
        // A flip reverses the sense of rotation: 30 degrees between the bodies becomes -30.
        referenceAngle_ = -referenceAngle_;
        f.mirroredChanged = true;
    }
    builtMirrored_ = mirrored;
    // A saved reference angle was taken against the very body angles the load restored.
    if (!frameLoaded_) referenceAngle_ = AlignTurns(referenceAngle_, actual);
    // Holds for one build only; later rebuilds align the turns again.
    frameLoaded_ = false;
    f.referenceAngle = referenceAngle_;
    f.collideConnected = enableCollision_;
    f.reconfigure = reconfigure_ || f.mirroredChanged;
    return true;
}

void Joint2D::Build() {
    needsBuild_ = false;
    // The joint_ test keeps a second call from creating a duplicate Box2D joint.
    if (!world_ || broken_ || connectedLost_ || joint_ || !isActiveAndEnabled()) return;
    JointFrames frames;
    if (!ComputeFrames(frames)) {
        needsBuild_ = !connectedLost_;  // waiting for a body
        return;
    }
    // Must run before CreateJoint, which uses what is measured here. reconfigure_ is cleared only
    // now, so a build that failed above still measures next time.
    AutoConfigure(frames);
    reconfigure_ = false;
    joint_ = CreateJoint(world_->world(), frames);
    if (!joint_) return;
    // Lets code that holds only the b2Joint find its component.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    world_->UpdateBreakable(*this);
}

}  // namespace bb
