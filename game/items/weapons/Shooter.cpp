/*
 * Fires either an instant line shot or a spawned bullet, as Raycast decides. OnActiveItem,
 * OnActiveUnit, OnActive and EnforceActive each choose a direction; for a line shot they first
 * call VisualLineInRaycast, which fills hits_ and draws the line, and ShootLine then deals the
 * damage from those hits. Fire does no casting itself, so a line shot without that first step
 * would hurt nothing. The timed ways share currentTimeload, which counts up to ReloadTime and
 * returns to zero with a shot.
 */
#include "game/items/weapons/Shooter.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/items/weapons/ProjectileTrigger.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void Shooter::Reflect(bb::TypeBuilder<Shooter>& t) {
    t.Base<ActionBase>();
    t.Field("ReloadTime", &Shooter::ReloadTime);
    t.Field("bulletObj", &Shooter::bulletObj);
    t.Field("pivotSpam", &Shooter::pivotSpam);
    t.Field("Raycast", &Shooter::Raycast);
    t.Field("ProjectileTrigger", &Shooter::ProjectileTrigger);
    t.Field("rangeRayCast", &Shooter::rangeRayCast);
    t.Field("rangeSphereCast", &Shooter::rangeSphereCast);
    t.Field("vanTocBullet", &Shooter::vanTocBullet);
    t.Field("ImpactLayer", &Shooter::ImpactLayer);
    t.Field("particle", &Shooter::particle);
    t.Field("currentTimeload", &Shooter::currentTimeload);
    t.Field("localArm", &Shooter::localArm);
    t.Field("SmartArm", &Shooter::SmartArm);
    t.Field("FightOnStart", &Shooter::FightOnStart);
    t.Field("OnShootedWithBody", &Shooter::OnShootedWithBody);
    t.Field("OnShooted", &Shooter::OnShooted);
    t.Field("FxImpact", &Shooter::FxImpact);
    t.Field("TimeFxImpactDelay", &Shooter::TimeFxImpactDelay);
    t.Field("FxLineGun", &Shooter::FxLineGun);
    t.Field("LineRaycast", &Shooter::LineRaycast);
    t.Field("FXLine", &Shooter::FXLine);
    t.Field("LineTemplate", &Shooter::LineTemplate);
    t.Method("Init", &Shooter::Init);
    t.Method("PreviewLineHoldShootNoUser", &Shooter::PreviewLineHoldShootNoUser);
    t.Method("OffVisualLineInRaycast", &Shooter::OffVisualLineInRaycast);
}

void Shooter::Start() {
    Init();
}

void Shooter::Init() {
    // A full timer lets the first timed call shoot at once; a zero one makes it wait for a whole
    // reload.
    currentTimeload = FightOnStart ? ReloadTime : 0;
}

bb::Vec2 Shooter::MuzzlePosition() const {
    if (bb::Transform* muzzle = pivotSpam.Get()) return muzzle->position().xy();
    return transform().position().xy();
}

bb::Vec2 Shooter::MuzzleDirection() const {
    // Not normalised: its length is the distance from centre to muzzle, so code that scales it by
    // a force or range normalises it first.
    return MuzzlePosition() - CenterPosition();
}

bb::Vec2 Shooter::ItemDirection() const {
    if (ActivityItem* activity = activityItem.Get()) return activity->DirectionVector().xy();
    return MuzzleDirection();
}

Unit* Shooter::Shooting() const {
    // The item's user comes before the unit that acts with the weapon directly. With neither the
    // result is null, and ShootLine then spares nobody.
    if (ItemController* item = Item(); item && item->User()) return item->User();
    if (ActivityUnit* unit = activityUnit.Get()) return unit->unit.Get();
    return nullptr;
}

void Shooter::Fire(bb::Vec2 direction, float force) {
    if (Raycast) {
        // hits_ must already hold the cast for this same direction.
        ShootLine(direction, hits_);
    } else if (bb::GameObject* bullet = Shoot(direction, force)) {
        if (auto* trigger = bullet->GetComponent<game::ProjectileTrigger>()) {
            // OnSpawn clears the shooter of a pooled bullet, so it has to be set anew after each
            // spawn.
            trigger->IgnoreShooter(Shooting());
        } else {
            // A solid round (a grenade) would strike its own gun and shooter at the muzzle.
            Unit* self = Shooting();
            const std::vector<bb::Collider2D*> gun = gameObject()->GetComponentsInChildren<bb::Collider2D>();
            for (bb::Collider2D* collider : bullet->GetComponentsInChildren<bb::Collider2D>()) {
                if (self) self->IgnoreCollisionsWithBodys(collider);
                for (bb::Collider2D* own : gun) bb::Physics2D::IgnoreCollision(collider, own, true);
            }
        }
    }
}

void Shooter::OnActiveItem(ActivityItem* activity) {
    ActionBase::OnActiveItem(activity);
    ItemController* item = Item();
    Unit* holder = item ? item->User() : nullptr;
    // Hits of an earlier call are dropped, so they cannot be struck again.
    hits_.clear();
    if (holder) {
        Unit* target = nullptr;
        if (SmartArm)
            if (ActivityUnit* behaviour = holder->ActivityUnit()) target = behaviour->TargetEnemy();
        // With a holder the aim goes to the enemy SmartArm found, else along the barrel when
        // localArm is set, else where the item points.
        const bb::Vec2 direction = target     ? target->PosMain() - CenterPosition()
                                   : localArm ? MuzzleDirection()
                                              : ItemDirection();
        if (Raycast) VisualLineInRaycast(direction, hits_);
        // Only calls load the weapon, each by one frame's time, and the call that completes the
        // load does not shoot yet. With a ReloadTime of 1 and frames of 0.25 seconds, four calls
        // load from zero and the fifth fires.
        if (currentTimeload < ReloadTime) {
            currentTimeload += bb::Time::deltaTime();
            return;
        }
        currentTimeload = 0;
        Fire(direction, vanTocBullet);
        // This removes the weapon's own object, not the bullet, three seconds after a shot that
        // had no smart target.
        if (!target && activity && activity->DestroyInActivedNoUser) DespawnDelay(gameObject(), 3);
        return;
    }
    // Single use from the popup or a machine: no reload.
    const bb::Vec2 direction = localArm ? MuzzleDirection() : ItemDirection();
    if (Raycast) {
        VisualLineInRaycast(direction, hits_);
        ShootLine(direction, hits_);
    } else {
        const bool dropInPlace = activity && activity->DestroyInActivedNoUser;
        // Zero force leaves the round at the muzzle with no push from the shot.
        Fire(direction, dropInPlace ? 0 : vanTocBullet);
    }
}

// Draws the aiming line for a weapon nobody holds: nothing is hurt, and the reload timer is left
// alone.
void Shooter::PreviewLineHoldShootNoUser(ActivityItem* activity) {
    if (!Raycast) return;
    ActionBase::OnActiveItem(activity);
    const bb::Vec2 direction = localArm ? MuzzleDirection() : ItemDirection();
    VisualLineInRaycast(direction, hits_);
}

void Shooter::OnActiveUnit(ActivityUnit* unit) {
    ActionBase::OnActiveUnit(unit);
    Unit* target = unit ? unit->TargetEnemy() : nullptr;
    // Without a target the timer stands still too, so the weapon loads only while the unit has an
    // enemy.
    if (!target) return;
    const bb::Vec2 direction = target->PosMain() - MuzzlePosition();
    hits_.clear();
    if (Raycast) VisualLineInRaycast(direction, hits_);
    if (currentTimeload >= ReloadTime) {
        if (Unit* figure = unit->unit.Get()) figure->UpdateAnimAtkOrWalk(true);
        Fire(direction, vanTocBullet);
        currentTimeload = 0;
    } else {
        currentTimeload += bb::Time::deltaTime();
    }
}

void Shooter::OnActive() {
    bb::Transform* point = DirectionPoint();
    // Aims from the centre through the direction point, or through the muzzle when there is no
    // such point.
    const bb::Vec2 direction = (point ? point->position().xy() : MuzzlePosition()) - CenterPosition();
    hits_.clear();
    if (Raycast) VisualLineInRaycast(direction, hits_);
    if (currentTimeload >= ReloadTime) {
        Fire(direction, vanTocBullet);
        currentTimeload = 0;
    } else {
        currentTimeload += bb::Time::deltaTime();
    }
}

// Shoots on every call. It neither reads nor resets the timer, so a reload in progress goes on
// from where it was.
void Shooter::EnforceActive() {
    bb::Transform* point = DirectionPoint();
    const bb::Vec2 direction = (point ? point->position().xy() : MuzzlePosition()) - CenterPosition();
    hits_.clear();
    if (Raycast) VisualLineInRaycast(direction, hits_);
    Fire(direction, vanTocBullet);
}

void Shooter::VisualLineInRaycast(bb::Vec2 direction, std::vector<bb::RaycastHit2D>& hits) {
    hits.clear();
    if (!Raycast) return;
    // The first entry stands for the whole list, since the parts are switched on and off together.
    if (!FxLineGun.empty() && FxLineGun.front() && !FxLineGun.front()->activeInHierarchy())
        for (const auto& part : FxLineGun)
            if (bb::GameObject* go = part.Get()) go->SetActive(true);
    // The line is spawned at the first need and then reused through LineRaycast. Adding it to
    // FxLineGun lets OffVisualLineInRaycast hide it with the other parts.
    if (!LineRaycast && LineTemplate) {
        bb::Transform* muzzle = pivotSpam ? pivotSpam.Get() : &transform();
        if (bb::GameObject* line = Spawn(LineTemplate, muzzle->position(), muzzle)) {
            LineRaycast = line->GetComponentInChildren<bb::LineRenderer>(true);
            FxLineGun.emplace_back(line);
        }
    }
    const bb::Vec2 from = MuzzlePosition();
    const bb::Vec2 dir = direction.Normalized();
    hits = bb::Physics2D::CircleCastAll(from, rangeSphereCast, dir, rangeRayCast, ImpactLayer);
    bb::Transform* point = DirectionPoint();
    const bb::Vec2 start = point ? point->position().xy() : from;
    // Without a hit the line is drawn at full range: from a muzzle at x = 2, aimed right with a
    // range of 10, it ends at x = 12. With hits it ends at the first one.
    bb::Vec2 end = from + dir * rangeRayCast;
    if (!hits.empty()) {
        end = hits.front().point;
        // A marker still showing is moved along with the aim; a new one is spawned only when there
        // is none or it has been switched off.
        if (bb::GameObject* marker = FXLine.Get(); marker && marker->activeInHierarchy()) {
            marker->transform().SetPosition({end, 0});
        } else if (FxImpact) {
            FXLine = Spawn(FxImpact, bb::Vec3{end, 0});
        }
    }
    if (bb::LineRenderer* line = LineRaycast.Get()) {
        line->useWorldSpace = true;
        line->SetPositionCount(2);
        line->SetPosition(0, {start, 0});
        line->SetPosition(1, {end, 0});
    }
}

void Shooter::OffVisualLineInRaycast() {
    for (const auto& part : FxLineGun)
        if (bb::GameObject* go = part.Get()) go->SetActive(false);
    if (bb::GameObject* marker = FXLine.Get()) {
        // Unlike the line parts, which are kept for reuse, the marker is despawned after a delay.
        // Dropping the reference at once makes the next aim spawn its own marker instead of moving
        // one that is about to vanish.
        DespawnDelay(marker, TimeFxImpactDelay);
        FXLine.Reset();
    }
}

void Shooter::ShootLine(bb::Vec2 direction, const std::vector<bb::RaycastHit2D>& hits) {
    // A line that met nothing ends here, before OnShooted is raised.
    if (hits.empty()) return;
    const Unit* self = Shooting();
    for (const bb::RaycastHit2D& hit : hits) {
        if (!hit.collider) continue;
        BodyParts* part = FindBodyParts(hit.collider->gameObject()->InstanceIdText(), false);
        // Hits without a body part and hits on the shooter's own body are passed over. If the list
        // holds a crate, the shooter's hand, an enemy's arm and his chest, only the arm is hurt,
        // because the loop ends after the first blow.
        if (!part || (self && part->MainBody() == self)) continue;
        Points(hits, points_);
        part->TakeDmg(dmg(), points_, nullptr, CanBreakMesh(), breakMesh(), true);
        part->AddForceImpact(ForceImpact(), direction);
        OnShootedWithBody.Invoke(part);
        break;
    }
    OnShooted.Invoke();
}

bb::GameObject* Shooter::Shoot(bb::Vec2 direction, float force) {
    if (bb::ParticleSystem* flash = particle.Get()) flash->Play();
    if (!bulletObj) return nullptr;
    bb::GameObject* bullet = Spawn(bulletObj, bb::Vec3{MuzzlePosition(), 0});
    if (!bullet) return nullptr;
    bb::Rigidbody2D* body = bullet->GetComponent<bb::Rigidbody2D>();
    // A round without a rigidbody cannot be pushed, so it goes straight back and the shot does not
    // count: no event, and null for the caller.
    if (!body) {
        Despawn(bullet);
        return nullptr;
    }
    // The values are handed over at each shot, because a bullet's push is not restored when it
    // returns to its pool.
    if (ProjectileTrigger)
        if (auto* trigger = bullet->GetComponent<game::ProjectileTrigger>())
            trigger->Init(dmg(), ForceImpact(), CanBreakMesh(), breakMesh());
    RotateDirection2D(bullet->transform(), direction);
    // Normalising keeps the push the same whether the target is 2 or 20 units away.
    body->AddForce(direction.Normalized() * force);
    OnShooted.Invoke();
    return bullet;
}

}  // namespace game
