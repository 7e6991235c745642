/*
 * Drives a charge from launch to removal by a few flags. OnSpawn readies it, OnActiveItem sets
 * active, and Update then plays the exhaust, pushes for DurationExplosion and calls EndPush.
 * FixedUpdate steers alongside when Arming is set. Clearing beginEnd in EndPush stops both
 * updates, whichever of time or impact came first.
 */
#include "game/items/weapons/BombForce.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemRegistry.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void BombForce::Reflect(bb::TypeBuilder<BombForce>& t) {
    t.Base<ActionBase>();
    t.Field("rig", &BombForce::rig);
    t.Field("MaxForce", &BombForce::MaxForce);
    t.Field("MinForce", &BombForce::MinForce);
    t.Field("parameterScaleForce", &BombForce::parameterScaleForce);
    t.Field("DurationExplosion", &BombForce::DurationExplosion);
    t.Field("DurationDelayDestroy", &BombForce::DurationDelayDestroy);
    t.Field("currentDuration", &BombForce::currentDuration);
    t.Field("currentForce", &BombForce::currentForce);
    t.Field("StartExplosion", &BombForce::StartExplosion);
    t.Field("EndExplosion", &BombForce::EndExplosion);
    t.Field("active", &BombForce::active);
    t.Field("particlePush", &BombForce::particlePush);
    t.Field("Start", &BombForce::Start_);
    t.Field("beginEnd", &BombForce::beginEnd);
    t.Field("Visual", &BombForce::Visual);
    t.Field("Arming", &BombForce::Arming);
    t.Field("rotateSpeed", &BombForce::rotateSpeed);
    t.Field("DelayArming", &BombForce::DelayArming);
    t.Field("CurrentDelayArming", &BombForce::CurrentDelayArming);
    t.Method("EndPush", &BombForce::EndPush);
}

void BombForce::Awake() {
    if (!rig) rig = GetComponent<bb::Rigidbody2D>();
}

void BombForce::OnActiveItem(ActivityItem* activity) {
    ActionBase::OnActiveItem(activity);
    active = true;
    // Aiming is sampled at launch, so lowering the aim later does not by itself switch homing off.
    Arming = activity && activity->isAimming;
}

void BombForce::OnActiveUnit(ActivityUnit* unit) {
    ActionBase::OnActiveUnit(unit);
}

void BombForce::StartPush() {
    if (bb::ParticleSystem* exhaust = particlePush.Get()) exhaust->Play();
}

// The speed starts at 0 and is lifted to MinForce on the first push. With the defaults it then
// grows by 8 a second from 3 to 12 in about 1.1 seconds and stays there.
void BombForce::OnPush() {
    currentForce = std::clamp(currentForce + parameterScaleForce * bb::Time::deltaTime(), MinForce, MaxForce);
    if (bb::Rigidbody2D* body = rig.Get()) body->SetVelocity(body->transform().up() * currentForce);
    currentDuration += bb::Time::deltaTime();
}

void BombForce::Update() {
    if (!active || !beginEnd) return;
    // The first active frame only starts the exhaust; the drive and its clock begin on the next
    // one.
    if (Start_) {
        StartPush();
        Start_ = false;
        return;
    }
    if (currentDuration < DurationExplosion) {
        OnPush();
        return;
    }
    EndPush();
}

void BombForce::FixedUpdate() {
    if (!active || !Arming || !beginEnd) return;
    if (CurrentDelayArming < DelayArming) {
        CurrentDelayArming += bb::Time::fixedDeltaTime();
        return;
    }
    bb::Rigidbody2D* body = rig.Get();
    ItemRegistry* registry = ItemRegistry::Instance();
    if (!body || !registry) return;
    float dis = 0;
    const bb::Vec2 at = body->transform().position().xy();
    // Looked up again on each step, so the charge can change targets in flight.
    const Unit* target = registry->GetNearestEnemy(at, dis, true);
    if (!target) return;
    bb::Vec2 d = target->PosMain() - at;
    const float len = d.Length();
    // A target at the same spot has no direction; the zero vector avoids a division by zero and
    // gives no turn.
    d = len > 0.00001f ? d / len : bb::Vec2{};
    const bb::Vec2 up = body->transform().up();
    // The cross product of aim and nose sets the side and strength of the turn. Nose up (0, 1)
    // with the target to the right (1, 0) gives 1, so -200 at the default rotateSpeed, a clockwise
    // turn. It shrinks to 0 as the nose lines up.
    body->SetAngularVelocity(-rotateSpeed * (d.x * up.y - d.y * up.x));
}

void BombForce::EndPush() {
    // A charge goes off once; what it leaves behind is neither driven nor set off again.
    if (!beginEnd) return;
    // Cleared before the event, so a handler that leads back to EndPush returns at once instead of
    // setting off a second blast.
    beginEnd = false;
    StartExplosion.Invoke();
    currentDuration = 0;
    if (bb::Rigidbody2D* body = rig.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    Arming = false;
    if (DurationDelayDestroy > 0) {
        // During the delay the object still exists, stopped and hidden, and EndExplosion waits
        // until just before removal.
        StartCoroutine(RemoveLater());
    } else {
        EndExplosion.Invoke();
        Remove();
    }
}

bb::Coroutine BombForce::RemoveLater() {
    if (bb::SpriteRenderer* visual = Visual.Get()) visual->SetEnabled(false);
    co_await bb::WaitForSeconds{DurationDelayDestroy};
    EndExplosion.Invoke();
    Remove();
}

void BombForce::Remove() {
    RemoveFromWorld(gameObject());
}

// Undoes what the last flight left on a pooled charge: beginEnd false, the exhaust already
// started, the drive time spent and perhaps the visual hidden. It then rests until it is fired.
void BombForce::OnSpawn() {
    active = false;
    Start_ = true;
    beginEnd = true;
    currentDuration = 0;
    currentForce = 0;
    CurrentDelayArming = 0;
    if (bb::SpriteRenderer* visual = Visual.Get()) visual->SetEnabled(true);
}

void BombForce::OnDespawn() {
    CurrentDelayArming = 0;
}

}  // namespace game
