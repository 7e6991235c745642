/*
 * Swaps an obstacle's picture for its loose pieces when a vehicle-tagged collider enters its
 * trigger, then pushes each piece away from that collider's position. The strength is drawn anew
 * for each piece.
 */
#include "game/carmode/ObjImpact.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/carmode/CarModeKeys.h"
#include "game/util/PhysicsHelpers.h"
#include "game/util/GameRandom.h"

namespace game {

namespace {
float RandomBetween(float low, float high) {
    std::mt19937& rng = GameRandom();
    // The distribution needs low <= high, so an equal or reversed range gives low: with both
    // bonuses at their default 1 the factor is 1.
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(rng);
}
}  // namespace

void ObjImpact::Reflect(bb::TypeBuilder<ObjImpact>& t) {
    t.Base<bb::Component>()
        .Field("visuals", &ObjImpact::visuals)
        .Field("collider2Ds", &ObjImpact::collider2Ds)
        .Field("ImpactBonus", &ObjImpact::ImpactBonus)
        .Field("ImpactBonusMin", &ObjImpact::ImpactBonusMin);
}

void ObjImpact::OnTriggerEnter2D(bb::Collider2D& other) {
    if (!other.gameObject()->CompareTag(carmode::kTagVehicle)) return;
    if (bb::GameObject* v = visuals.Get()) v->SetActive(false);
    const bb::Vec3 p = other.transform().position();
    const bb::Vec2 from{p.x, p.y};
    for (const bb::Ref<bb::Collider2D>& ref : collider2Ds) {
        bb::Collider2D* piece = ref.Get();
        if (!piece) continue;
        // Comes before the push, so that pieces kept under an inactive parent are switched on when
        // the force arrives.
        if (bb::Transform* parent = piece->transform().parent()) parent->gameObject()->SetActive(true);
        // The friction of the collider that hit scales the force: friction 0.5 with a draw of 4
        // gives 2.
        const float force = other.friction() * RandomBetween(ImpactBonusMin, ImpactBonus);
        AddExplosionForce(piece->gameObject()->GetComponent<bb::Rigidbody2D>(), force, from, 1,
                          bb::ForceMode2D::Force);
    }
}

}  // namespace game
