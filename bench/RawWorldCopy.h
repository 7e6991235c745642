#pragma once
// A bare Box2D world holding a copy of every body, fixture and revolute joint of the game's
// world, for benchmarks that compare the game against raw Box2D with the same bodies.
#include <box2d/box2d.h>

#include <map>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"

namespace benchutil {

// Copies every body of the game's world, with its fixtures and mass, into `world`: the game's
// figure groups become negative group indices (the game filters them in a callback, bare Box2D
// by group). `fixedRotation(body)` decides each copy's fixed rotation. Returns original -> copy.
template <class FixedRotation>
std::map<const b2Body*, b2Body*> CopyBodies(bb::PhysicsWorld& game, b2World& world, FixedRotation fixedRotation) {
    std::map<const b2Fixture*, int> groups;
    for (bb::Collider2D* c : game.colliders())
        for (const b2Fixture* f : c->fixtures()) groups[f] = c->effectiveGroup();
    std::map<const b2Body*, b2Body*> copies;
    for (const b2Body* b = game.world().GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = fixedRotation(b);
        def.bullet = b->IsBullet();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = world.CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData.pointer = const_cast<b2Fixture*>(f)->GetUserData().pointer;  // the game's collider, for a copy that filters by the game's rule
            if (auto g = groups.find(f); g != groups.end() && g->second != 0)
                fd.filter.groupIndex = static_cast<int16>(-g->second);
            copy->CreateFixture(&fd);
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        copies[b] = copy;
    }
    return copies;
}

struct RawWorldCopy {
    b2World world{b2Vec2(0, -9.81f)};

    // With `holdUpright`, parts that a balance holds upright get a fixed rotation (what the
    // balance amounts to); without, every body keeps the game's own fixed rotation.
    RawWorldCopy(bb::PhysicsWorld& game, float step, bool continuous, bool holdUpright = true) {
        world.SetContinuousPhysics(continuous);
        std::map<const b2Body*, bool> upright;
        for (bb::Rigidbody2D* rb : game.bodies())
            if (auto* balance = rb->GetComponent<game::Balance>();
                holdUpright && balance && balance->enabled() && !balance->isDarg && balance->curForce * step >= 1)
                upright[rb->body()] = true;
        copies = CopyBodies(
            game, world, [&](const b2Body* b) { return upright.count(b) > 0 || (!holdUpright && b->IsFixedRotation()); });
        for (b2Joint* j = game.world().GetJointList(); j; j = j->GetNext()) {
            if (j->GetType() != e_revoluteJoint) continue;
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = copies.at(r->GetBodyA());
            def.bodyB = copies.at(r->GetBodyB());
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            def.motorSpeed = r->GetMotorSpeed();
            def.collideConnected = r->GetCollideConnected();
            world.CreateJoint(&def);
        }
    }
    std::map<const b2Body*, b2Body*> copies;  // the game's body -> its copy

    int AwakeBodies() const {
        int n = 0;
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            n += b->GetType() == b2_dynamicBody && b->IsAwake();
        return n;
    }
};

}  // namespace benchutil
