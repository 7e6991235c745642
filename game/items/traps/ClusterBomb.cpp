/*
 * Bursts into flying pieces and a scatter of projectiles. Spawn() gathers colliders from the
 * component's own list and from a pooled shell, throws them outwards together, then spawns
 * projectiles that ignore those same pieces. One list serves both halves, so it must be complete
 * before the push and the scatter begin.
 */
#include "game/items/traps/ClusterBomb.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"
#include "game/util/GameRandom.h"

namespace game {

namespace {
std::mt19937& Random() {
    return GameRandom();
}
// Draws from the generator that GameRandom() hands out by reference, so each call moves its
// sequence on.
float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(Random());
}
}  // namespace

void ClusterBomb::Reflect(bb::TypeBuilder<ClusterBomb>& t) {
    t.Base<bb::Component>();
    t.Field("PhanTach", &ClusterBomb::PhanTach);
    t.Field("m_Rigidbodies", &ClusterBomb::m_Rigidbodies);
    t.Field("powerForce", &ClusterBomb::powerForce);
    t.Field("Projectile", &ClusterBomb::Projectile);
    t.Field("vollum", &ClusterBomb::vollum);
    t.Field("range", &ClusterBomb::range);
    t.Field("DurationShell", &ClusterBomb::DurationShell);
    t.Field("offsetSpawn", &ClusterBomb::offsetSpawn);
    t.Method("Spawn", &ClusterBomb::Spawn);
}

void ClusterBomb::Spawn() {
    const bb::Vec3 p = transform().position();
    std::vector<bb::Collider2D*> pieces;
    for (const bb::Ref<bb::Collider2D>& piece : m_Rigidbodies)
        if (piece) pieces.push_back(piece.Get());
    // The shell is optional: without a template, or when its spawn fails, just the listed pieces
    // are thrown.
    if (bb::GameObject* shell = PhanTach ? game::Spawn(PhanTach, p) : nullptr) {
        shell->transform().SetRotation(transform().rotation());
        for (bb::Collider2D* piece : shell->GetComponentsInChildren<bb::Collider2D>()) pieces.push_back(piece);
        DespawnDelay(shell, DurationShell);
    }
    // Pushes once per collider, so a body with two colliders in the list is thrown twice as hard.
    for (bb::Collider2D* piece : pieces)
        if (bb::Rigidbody2D* body = piece->attachedRigidbody())
            AddExplosionForce(body, powerForce, p.xy(), 2, bb::ForceMode2D::Impulse);
    if (!Projectile) return;
    // A count of zero or less spawns no projectiles.
    for (int i = 0; i < vollum; ++i) {
        const bb::Vec3 c = p + offsetSpawn;
        // Spreads over a square, not a circle: with range 2, no offset and the bomb at x 10, a
        // projectile lands between 8 and 12. The depth is set to 0 whatever the bomb's own is.
        const bb::Vec3 at{c.x + Uniform(-range, range), c.y + Uniform(-range, range), 0};
        bb::GameObject* sub = game::Spawn(Projectile, at);
        if (!sub) continue;
        // A different gravity for each projectile makes them fall at different speeds instead of
        // as one block.
        if (auto* body = sub->GetComponent<bb::Rigidbody2D>()) body->SetGravityScale(Uniform(0.2f, 1.2f));
        // Projectiles start among the pieces and would knock against them at once without this.
        // They can still collide with each other.
        if (auto* own = sub->GetComponent<bb::Collider2D>())
            for (bb::Collider2D* piece : pieces) bb::Physics2D::IgnoreCollision(own, piece);
    }
}

}  // namespace game
