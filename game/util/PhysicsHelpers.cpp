/*
 * Computes pushes, damage and facing from body positions and velocities, and ranks colliders by
 * how near they lie to a point. The functions keep no state: the push and the rotation act on the
 * object passed in, the others only return a value.
 */
#include "game/util/PhysicsHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
// Unit vector, or zero below the length the game treats as no direction.
bb::Vec2 Normalize(bb::Vec2 v) {
    float length = v.Length();
    // The cut-off also keeps a zero vector from being divided by its own length.
    return length < 0.00001f ? bb::Vec2{} : v / length;
}
}  // namespace

void AddExplosionForce(bb::Rigidbody2D* body, float explosionForce, bb::Vec2 center, float upwardsModifier,
                       bb::ForceMode2D mode) {
    if (!body) return;
    bb::Vec2 v = body->position() - center;
    float d = v.Length();
    // The lift bends only the direction: offset (3, 0) with a modifier of 4 gives (0.6, 0.8),
    // while d stays 3.
    bb::Vec2 direction = upwardsModifier == 0 ? Normalize(v) : Normalize({v.x, v.y + upwardsModifier});
    direction = Normalize(direction);
    // Within one unit of the centre the push fades with distance, so at 0.25 a quarter of the
    // force applies.
    body->AddForce(direction * explosionForce * std::min(d, 1.0f), mode);
}

float DmgWithCollisionF(float parameter, const bb::Collision2D& contact) {
    return contact.relativeVelocity.Length() * parameter;
}

float DmgWithF(float parameter, const bb::Rigidbody2D* body1, const bb::Rigidbody2D* body2) {
    float damage = 0;
    if (body1) damage += body1->velocity().Length() * body1->mass() * parameter;
    if (body2) damage += body2->velocity().Length() * body2->mass() * parameter;
    return damage;
}

void RotateDirection2D(bb::Transform& transform, bb::Vec2 direction) {
    // atan2 covers the full circle, so (0, 1) gives 90 degrees and (-1, 0) gives 180; a zero
    // direction gives 0.
    transform.SetRotation(std::atan2(direction.y, direction.x) * bb::kRad2Deg);
}

Nearness NearnessOf(bb::Vec2 point, const bb::Collider2D& collider) {
    const float outline = bb::Vec2::Distance(bb::Physics2D::ClosestPoint(point, collider), point);
    // A point outside is compared by outline alone, so the renderer lookup is skipped.
    if (outline > 0) return {outline, 0, 0};
    const bb::GameObject* go = collider.gameObject();
    const bb::Renderer* picture = go->GetComponent<bb::Renderer>();
    if (!picture) picture = go->GetComponentInChildren<bb::Renderer>();
    // The layer outweighs the order while orders stay well below 100000: layer 2, order 5 gives
    // 200005. A collider with no picture ranks behind the drawn ones.
    const int rank = picture ? picture->sortingLayerID() * 100000 + picture->sortingOrder : std::numeric_limits<int>::min();
    return {0, rank, bb::Vec2::Distance(collider.bounds().center(), point)};
}

}  // namespace game
