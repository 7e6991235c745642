#pragma once
// Physics routines shared by weapons, effects and traps.
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsEnums.h"

namespace bb {
class Collider2D;
class Rigidbody2D;
class Transform;
struct Collision2D;
}  // namespace bb

namespace game {

// Bit `layer` of the layer mask is set.
inline bool Contains(int mask, int layer) {
    return bb::Physics2D::Contains(mask, layer);
}

// Pushes the body away from `center`: direction from the centre to the body (lifted by
// `upwardsModifier` when non-zero), scaled by force and by the distance capped at 1. A body
// exactly at the centre gets nothing (it has no direction to fly in).
void AddExplosionForce(bb::Rigidbody2D* body, float explosionForce, bb::Vec2 center,
                       float upwardsModifier = 0, bb::ForceMode2D mode = bb::ForceMode2D::Force);

// Damage of a contact: the speed the two met with, times the parameter.
float DmgWithCollisionF(float parameter, const bb::Collision2D& contact);

// Damage from momentum: |v1| * m1 * parameter, plus the same for the second body when given.
float DmgWithF(float parameter, const bb::Rigidbody2D* body1, const bb::Rigidbody2D* body2 = nullptr);

// How near a collider lies to a point, for picking the body under a finger or a rod's end: first
// the distance to its outline (0 inside); among colliders the point is inside of (overlapping body
// parts), the one whose picture is drawn in front, then the one whose middle is nearest.
struct Nearness {
    float outline = 0;
    int drawnRank = 0;  // sorting layer, then order: larger is drawn in front
    float middle = 0;
    bool operator<(const Nearness& o) const {
        if (outline != o.outline) return outline < o.outline;
        if (drawnRank != o.drawnRank) return drawnRank > o.drawnRank;
        return middle < o.middle;
    }
};
Nearness NearnessOf(bb::Vec2 point, const bb::Collider2D& collider);

// Turns the transform so its right axis points along the direction (about the view axis).
void RotateDirection2D(bb::Transform& transform, bb::Vec2 direction);

}  // namespace game
