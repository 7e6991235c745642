/*
 * A touch on one of the chosen layers starts a timer, and when it runs out the touched body part
 * is hurt at the contact points saved from the collision. ForceActive needs no touch or timer and
 * hurts the body parts found in a circle. Both paths invoke OnActiveEvent before the despawn, so
 * listeners run before the object is handed back.
 */
#include "game/items/weapons/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/UnitRegistry.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void Projectile::Reflect(bb::TypeBuilder<Projectile>& t) {
    t.Base<bb::Component>();
    t.Field("Dmg", &Projectile::Dmg);
    t.Field("Delay", &Projectile::Delay);
    t.Field("layer", &Projectile::layer);
    t.Field("materialCanBreak", &Projectile::materialCanBreak);
    t.Field("RangeBreak", &Projectile::RangeBreak);
    t.Field("range", &Projectile::range);
    t.Field("OnActiveEvent", &Projectile::OnActiveEvent);
    t.Method("ForceActive", &Projectile::ForceActive);
}

void Projectile::OnCollisionEnter2D(const bb::Collision2D& collision) {
    if (!collision.gameObject || !Contains(layer, collision.gameObject->layer)) return;
    std::vector<bb::Vec2> points;
    for (const bb::ContactPoint2D& c : collision.GetContacts()) points.push_back(c.point);
    // The id and a copy of the points are handed over, because the collision data and the touched
    // object may be gone when the coroutine resumes.
    StartCoroutine(HurtLater(collision.gameObject->InstanceIdText(), std::move(points)));
}

bb::Coroutine Projectile::HurtLater(std::string id, std::vector<bb::Vec2> points) {
    co_await bb::WaitForSeconds{Delay};
    // The part is looked up after the wait; if it is not found, the event and the despawn still
    // follow.
    if (BodyParts* part = FindBodyParts(id, true))
        part->TakeDmg(Dmg, points, nullptr, materialCanBreak, RangeBreak, false);
    OnActiveEvent.Invoke();
    Despawn(gameObject());
}

void Projectile::ForceActive() {
    const bb::Vec2 at = transform().position().xy();
    for (bb::Collider2D* c : bb::Physics2D::OverlapCircleAll(at, range, layer)) {
        BodyParts* part = FindBodyParts(c->gameObject()->InstanceIdText(), true);
        if (!part) continue;
        // With no contact to read, the collider's nearest point to the centre serves as the only
        // wound point.
        const std::vector<bb::Vec2> points{bb::Physics2D::ClosestPoint(at, *c)};
        part->TakeDmg(Dmg, points, nullptr, materialCanBreak, RangeBreak, false);
    }
    OnActiveEvent.Invoke();
    Despawn(gameObject());
}

}  // namespace game
