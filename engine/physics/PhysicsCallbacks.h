#pragma once
// Box2D's callbacks for one physics world (bridge internals). Contacts are only recorded here, as
// weak handles; the world delivers them after the step.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace bb {

class Collider2D;
class Joint2D;
class PhysicsWorld;
class Rigidbody2D;

struct ContactEvent {
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Point {
        Vec2 point;
        float separation = 0, normalImpulse = 0, tangentImpulse = 0;
    };
    Kind kind = Kind::Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    b2Contact* contact = nullptr;  // an Enter's contact, read once the step is over
    Vec2 relativeVelocity;         // b's point velocity minus a's
    Vec2 normal;                   // from a towards b
    int count = 0;
    Point points[2];
};

class PhysicsCallbacks final : public b2ContactListener,
                               public b2ContactFilter,
                               public b2DestructionListener {
public:
    explicit PhysicsCallbacks(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Manifold, impulses and (when capture is set) relative velocity of a touching contact.
    static void ReadContact(b2Contact* contact, ContactEvent& event, bool captureVelocity);
    static Collider2D* ColliderOf(const b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }
    ContactEvent MakeEvent(ContactEvent::Kind kind, b2Contact* contact) const;

    std::vector<ContactEvent> events;      // waiting for delivery
    std::vector<ContactEvent> delivering;  // being delivered (handlers may add to `events`)
    std::vector<b2Contact*> begun;         // contacts that began during the current step
    std::vector<Ref<Joint2D>> breaks;      // joints broken in the current step
    // Every touching contact and the serial of its making (the world's list is newest first).
    std::unordered_map<b2Contact*, uint64_t> touching;

private:
    PhysicsWorld& world_;
};

// Box2D joint user data: a Joint2D, or a Rigidbody2D's axis-freezing joint (low bit set).
inline uintptr_t FreezeJointTag(Rigidbody2D* body) {
    return reinterpret_cast<uintptr_t>(body) | 1u;
}

}  // namespace bb
