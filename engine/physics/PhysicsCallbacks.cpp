/*
 * Turns Box2D's contact and destruction callbacks into engine state. Contact starts and ends are
 * queued in `events`, while `touching` follows which contacts are live. Pair filtering is handed
 * to the world. When Box2D destroys joints or fixtures along with their body, the components'
 * pointers to them are cleared.
 */
#include "engine/physics/PhysicsCallbacks.h"

#include <algorithm>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace bb {

// Both fixtures must carry a collider, since both are dereferenced here; the callers check that
// first.
ContactEvent PhysicsCallbacks::MakeEvent(ContactEvent::Kind kind, b2Contact* contact) const {
    ContactEvent e;
    e.kind = kind;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    e.bodyA = a->attachedRigidbody();
    e.bodyB = b->attachedRigidbody();
    return e;
}

void PhysicsCallbacks::BeginContact(b2Contact* contact) {
    // Recorded before the collider check, so contacts of fixtures without a collider are in
    // `touching` as well.
    touching.emplace(contact, world_.world().GetContactManager().GetContactSerial(contact));
    if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB())) return;
    ContactEvent e = MakeEvent(ContactEvent::Kind::Enter, contact);
    // The velocities now are the ones the bodies met with; impulses come after the solve.
    ReadContact(contact, e, true);
    e.contact = contact;
    events.push_back(e);
    begun.push_back(contact);
}

void PhysicsCallbacks::EndContact(b2Contact* contact) {
    // Dropped at once, because Box2D may free the contact afterwards and reuse its address.
    touching.erase(contact);
    if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB())) return;
    events.push_back(MakeEvent(ContactEvent::Kind::Exit, contact));
}

void PhysicsCallbacks::ReadContact(b2Contact* contact, ContactEvent& e, bool captureVelocity) {
    const b2Manifold* m = contact->GetManifold();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // ContactEvent has room for two points, so the count must never exceed that.
    e.count = std::min(m->pointCount, 2);
    e.normal = FromB2(wm.normal);
    for (int i = 0; i < e.count; ++i) {
        e.points[i].point = FromB2(wm.points[i]);
        e.points[i].separation = wm.separations[i];
        e.points[i].normalImpulse = m->points[i].normalImpulse;
        e.points[i].tangentImpulse = m->points[i].tangentImpulse;
    }
    if (!captureVelocity) return;
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // With no manifold point, the midpoint between the two mass centres stands in as the place
    // where velocities are compared.
    b2Vec2 at = e.count > 0 ? wm.points[0] : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    e.relativeVelocity =
        FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
}

bool PhysicsCallbacks::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return world_.ShouldCollide(*a, *b);
}

void PhysicsCallbacks::SayGoodbye(b2Joint* joint) {
    uintptr_t tag = joint->GetUserData().pointer;
    if (!tag) return;
    // Object addresses are even, so a set low bit marks a Rigidbody2D's freeze joint; it is masked
    // off before the cast.
    if (tag & 1u) {
        reinterpret_cast<Rigidbody2D*>(tag & ~uintptr_t{1})->freezeJoint_ = nullptr;
        return;
    }
    auto* j = reinterpret_cast<Joint2D*>(tag);
    // Cleared first, since Box2D frees the joint after this call.
    j->joint_ = nullptr;
    world_.UpdateBreakable(*j);
    j->needsBuild_ = !j->broken_;  // rebuilt once both bodies exist again (or dropped if one is gone)
    if (j->needsBuild_) world_.QueueJoint(*j, false);
}

// Takes the fixture out of its collider's list so no dangling pointer stays there.
void PhysicsCallbacks::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

}  // namespace bb
