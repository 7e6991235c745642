/*
 * Hits every body part within a cone in front of the weapon. The activation handlers run the
 * reload clock and call Fire, which starts Cast as a coroutine. Cast waits DelayCast, gathers
 * colliders in a circle, narrows them to the cone with AngleOff, and deals damage and push to each
 * part that is not the holder's own.
 */
#include "game/items/weapons/ConeGun.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/ItemController.h"
#include "game/pools/PoolExtension.h"

namespace game {

void ConeGun::Reflect(bb::TypeBuilder<ConeGun>& t) {
    t.Base<ActionBase>();
    t.Field("range", &ConeGun::range);
    t.Field("targetMask", &ConeGun::targetMask);
    t.Field("viewAngle", &ConeGun::viewAngle);
    t.Field("ReloadTime", &ConeGun::ReloadTime);
    t.Field("particle", &ConeGun::particle);
    t.Field("currentTimeload", &ConeGun::currentTimeload);
    t.Field("FightOnStart", &ConeGun::FightOnStart);
    t.Field("FxObj", &ConeGun::FxObj);
    t.Field("DelayCast", &ConeGun::DelayCast);
    t.Field("OnShooted", &ConeGun::OnShooted);
}

// A full clock lets the first activation fire at once; otherwise a whole ReloadTime has to be
// counted first.
void ConeGun::Start() {
    currentTimeload = FightOnStart ? ReloadTime : 0;
}

void ConeGun::OnActiveItem(ActivityItem* activity) {
    ActionBase::OnActiveItem(activity);
    const ItemController* item = Item();
    // Without a user the shot goes to EnforceActive and the reload clock is neither read nor
    // moved.
    if (!item || !item->User()) {
        EnforceActive();
        return;
    }
    if (currentTimeload >= ReloadTime) {
        currentTimeload = 0;
        Fire();
    } else {
        // The clock advances only inside these calls, so the weapon reloads while it is being
        // activated, and each call should stand for one frame.
        currentTimeload += bb::Time::deltaTime();
    }
}

void ConeGun::OnActiveUnit(ActivityUnit* unit) {
    ActionBase::OnActiveUnit(unit);
    if (currentTimeload >= ReloadTime) {
        currentTimeload = 0;
        if (Unit* figure = unit ? unit->unit.Get() : nullptr) figure->UpdateAnimAtkOrWalk(true);
        Fire();
    } else {
        currentTimeload += bb::Time::deltaTime();
    }
}

void ConeGun::Fire() {
    StartCoroutine(Cast());
}

// Angle in degrees between the line from the centre to the aim marker and the line to the point.
// With the marker at (2, 0) and the point at (1, 1) from the centre, the cosine is about 0.707 and
// the result 45.
float ConeGun::AngleOff(bb::Vec2 point) const {
    const bb::Vec2 c = CenterPosition();
    const bb::Transform* aim = DirectionPoint();
    const bb::Vec2 forward = aim ? aim->position().xy() - c : bb::Vec2{};
    const bb::Vec2 d = (point - c).Normalized();
    const float lf = forward.Length();
    // With no aim marker, or a point on the centre, there is no angle to measure; 0 counts as
    // straight ahead.
    if (lf == 0 || d.Length() == 0) return 0;
    // Rounding can carry the cosine just past 1, where acos would return NaN.
    const float cosine = std::clamp(bb::Vec2::Dot(d, forward / lf), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265f;
}

bb::Coroutine ConeGun::Cast() {
    if (bb::ParticleSystem* flames = particle.Get()) flames->Play();
    if (DelayCast > 0) co_await bb::WaitForSeconds{DelayCast};
    // Read after the wait, so the cone starts from where the weapon is at the blow, not where it
    // was when fired.
    const bb::Vec2 c = CenterPosition();
    // The one who holds the weapon stands at its back and is never caught in its own cone.
    const ItemController* item = Item();
    const Unit* self = item && item->User() ? item->User() : activityUnit ? activityUnit->unit.Get() : nullptr;
    // Handles: a blow may break a part and take colliders further down the list with it.
    const std::vector<bb::Collider2D*> found = bb::Physics2D::OverlapCircleAll(c, range, targetMask);
    std::vector<bb::Ref<bb::Collider2D>> inRange(found.begin(), found.end());
    for (const bb::Ref<bb::Collider2D>& ref : inRange) {
        bb::Collider2D* collider = ref.Get();
        if (!collider) continue;
        const bb::Vec2 at = collider->transform().position().xy();
        // viewAngle is the full opening: 60 reaches 30 degrees to each side. The collider's own
        // position is tested, so one that merely overlaps the edge of the cone is left out.
        if (!(AngleOff(at) < viewAngle / 2)) continue;
        BodyParts* part = FindBodyParts(collider->gameObject()->InstanceIdText(), true);
        if (!part || (self && part->MainBody() == self)) continue;
        const bb::Vec2 d = (at - c).Normalized();
        part->TakeDmg(dmg(), {bb::Physics2D::ClosestPoint(transform().position().xy(), *collider)}, nullptr,
                      CanBreakMesh(), breakMesh(), true);
        part->AddForceImpact(ForceImpact(), d);
        if (FxObj)
            if (bb::GameObject* fx = Spawn(FxObj, part->transform().position())) DespawnDelay(fx, kFxSeconds);
    }
    // Raised once per cast after all blows, even when nothing was hit.
    OnShooted.Invoke();
}

}  // namespace game
