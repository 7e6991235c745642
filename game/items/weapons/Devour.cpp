/*
 * Bites one body part in front of the mouth whenever the reload is complete and the figure's
 * current target is near enough. Update fills the timer on its own, while OnActiveUnit checks it
 * and clears it only when a bite lands. The target merely opens the way for the bite: the ray
 * decides which part is hurt, and that part may belong to another figure.
 */
#include "game/items/weapons/Devour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"

namespace game {

void Devour::Reflect(bb::TypeBuilder<Devour>& t) {
    t.Base<ActionBase>();
    t.Field("rangeAttack", &Devour::rangeAttack);
    t.Field("ImpactLayer", &Devour::ImpactLayer);
    t.Field("pivot", &Devour::pivot);
    t.Field("ReloadTime", &Devour::ReloadTime);
    t.Field("currentTimeload", &Devour::currentTimeload);
    t.Field("OnDevour", &Devour::OnDevour);
}

void Devour::Update() {
    // Counting stops once ReloadTime is reached, so waiting longer does not store up extra bites.
    if (currentTimeload < ReloadTime) currentTimeload += bb::Time::deltaTime();
}

void Devour::OnActiveUnit(ActivityUnit* unit) {
    ActionBase::OnActiveUnit(unit);
    Unit* self = unit ? unit->unit.Get() : nullptr;
    Unit* target = unit ? unit->TargetEnemy() : nullptr;
    bb::Transform* mouth = pivot.Get();
    if (!self || !target || !mouth || currentTimeload < ReloadTime) return;
    if (bb::Vec2::Distance(self->PosMain(), target->PosMain()) > rangeAttack) return;
    const bb::Vec2 from = mouth->position().xy();
    const bb::Vec2 direction = from - transform().position().xy();
    for (const bb::RaycastHit2D& hit : bb::Physics2D::RaycastAll(from, direction, rangeAttack, ImpactLayer)) {
        if (!hit.collider) continue;
        BodyParts* part = FindBodyParts(hit.collider->gameObject()->InstanceIdText(), true);
        // The figure's own parts may lie in the ray's path; they are passed over and the search
        // goes on behind them.
        if (!part || part->MainBody() == self) continue;
        // The reload starts only here, so a ray that finds nothing leaves the bite ready for the
        // next call.
        currentTimeload = 0;
        part->TakeDmg(dmg(), {hit.point}, nullptr, CanBreakMesh(), breakMesh(), true);
        part->AddForceImpact(ForceImpact(), direction);
        OnDevour.Invoke(part);
        return;
    }
}

}  // namespace game
