#pragma once
// What a contact handler receives. Seen from the object receiving the call: `collider` is the
// incoming collider (the other object's), `otherCollider` the receiver's own one. Normals point
// from the incoming collider towards the receiver. Pointers are valid during the call.
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace bb {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;                // world point of the contact
    Vec2 normal;               // from the incoming collider towards the receiver
    float separation = 0;      // negative while penetrating
    float normalImpulse = 0;   // impulse the solver applied along the normal in the last step
    float tangentImpulse = 0;  // friction impulse of the last step
    Vec2 relativeVelocity;     // incoming body's point velocity minus the receiver's, at contact start
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the incoming collider
    Collider2D* otherCollider = nullptr;    // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;       // body of the incoming collider (nullptr when static)
    Rigidbody2D* otherRigidbody = nullptr;  // body of the receiver's collider
    GameObject* gameObject = nullptr;       // object of the incoming collider
    Transform* transform = nullptr;         // its transform
    Vec2 relativeVelocity;                  // incoming minus receiver, captured when the contact began
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts;

    std::span<const ContactPoint2D> GetContacts() const {
        return {contacts.data(), static_cast<size_t>(contactCount)};
    }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace bb
