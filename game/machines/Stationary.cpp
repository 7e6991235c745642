/*
 * Aims and fires a turret, times a launcher's volleys and raises a launch ramp; object references
 * are tested before use, so a part left unset is skipped. The turret works out its target and
 * angle afresh on each call. The launcher runs on two timers: OnActive sets the end of the volley,
 * and Update fills a load timer until then. The ramp is driven by a tween: each step changes
 * lowerLimit and passes it on to the hinge and the cord, and the rocket's release waits for the
 * tween to complete.
 */
#include "game/machines/Stationary.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/weapons/Shooter.h"
#include "game/machines/MachineRegistry.h"
#include "game/util/GameRandom.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void Stationary::Reflect(bb::TypeBuilder<Stationary>& t) {
    t.Field("Gun", &Stationary::Gun)
        .Field("shooter", &Stationary::shooter)
        .Field("driver", &Stationary::driver)
        .Field("MaxAngle", &Stationary::MaxAngle)
        .Field("MinAngle", &Stationary::MinAngle)
        .Field("OnParentActive", &Stationary::OnParentActive)
        .Field("IsLookAt", &Stationary::IsLookAt)
        .Field("unitsMain", &Stationary::unitsMain)
        .Method("Active", &Stationary::Active)
        .Method("FindTarget", &Stationary::FindTarget);
}

void Stationary::Update() {
    if (!OnParentActive) FindTarget();
}

void Stationary::FindTarget() {
    bb::GameObject* gun = Gun.Get();
    MachineRegistry* registry = MachineRegistry::Instance();
    if (!gun || !registry) return;
    // Copied because the driver is added to it: pushing into unitsMain itself would add an entry
    // on every call and go on sparing figures that have left the seat.
    std::vector<bb::Ref<Unit>> ignores = unitsMain;
    if (driver) ignores.push_back(driver);
    const bb::Vec2 at = gun->transform().position().xy();
    Unit* target = registry->NearestFigure(at, ignores);
    if (!target) return;
    const bb::Vec2 d = target->PosMain() - at;
    float angle = std::atan2(d.y, d.x) * kRadToDeg;
    if (IsLookAt) {
        bb::Transform* parent = gun->transform().parent();
        // A target straight to the left gives 180, and 180 more makes 360, the same as 0: the
        // angle then suits a gun whose parent is mirrored.
        if (parent && target->PosMain().x < parent->position().x) angle += 180;
    } else {
        // Needs MinAngle <= MaxAngle, as std::clamp is undefined otherwise. With the defaults, a
        // target straight below gives -90 and the gun stops at -5.
        angle = std::clamp(angle, MinAngle, MaxAngle);
    }
    gun->transform().SetRotation(angle);
    if (Shooter* s = shooter.Get()) s->OnActive();
}

// Fires at whatever angle the gun already has, without looking for a target.
void Stationary::Active() {
    if (Shooter* s = shooter.Get()) s->OnActive();
}

void Hwacha::Reflect(bb::TypeBuilder<Hwacha>& t) {
    t.Field("TimeShoot", &Hwacha::TimeShoot)
        .Field("shooter", &Hwacha::shooter)
        .Field("RateLoadShoot", &Hwacha::RateLoadShoot)
        .Field("OnStopDrive", &Hwacha::OnStopDrive)
        .Method("OnActive", &Hwacha::OnActive);
}

// Calling this during a volley moves its end to TimeShoot seconds from now.
void Hwacha::OnActive() {
    m_TimeShoot = bb::Time::time() + TimeShoot;
    OnStopDrive.Invoke();
}

void Hwacha::Update() {
    // The end time starts at -1, which is already past, so nothing fires before the first
    // OnActive.
    if (bb::Time::time() > m_TimeShoot) return;
    // The frame that fires is the one after the timer reaches the rate. With 0.1 s frames and a
    // rate of 0.25 the timer goes 0.1, 0.2, 0.3, and the fourth frame fires and starts again from
    // 0.
    if (m_LoadShoot < RateLoadShoot) {
        m_LoadShoot += bb::Time::deltaTime();
        return;
    }
    m_LoadShoot = 0;
    std::mt19937& rng = GameRandom();
    const int count = std::uniform_int_distribution<int>(0, 2)(rng);
    ++bursts;
    if (Shooter* s = shooter.Get())
        for (int i = 0; i < count; ++i) {
            s->EnforceActive();
            ++shots;
        }
}

void Hwasong::Reflect(bb::TypeBuilder<Hwasong>& t) {
    t.Field("Pivot", &Hwasong::Pivot)
        .Field("cord", &Hwasong::cord)
        .Field("cordFrom", &Hwasong::cordFrom)
        .Field("cordTo", &Hwasong::cordTo)
        .Field("Fix", &Hwasong::Fix)
        .Field("rocket", &Hwasong::rocket)
        .Field("RedHook", &Hwasong::RedHook)
        .Field("OnStart", &Hwasong::OnStart)
        .Field("isBeginActive", &Hwasong::isBeginActive)
        .Method("ActiveHwasong", &Hwasong::ActiveHwasong);
}

void Hwasong::Start() {
    ApplyLimits();
    DrawCord();
}

void Hwasong::ActiveHwasong() {
    if (!isBeginActive) return;
    // Cleared before the tween starts, so a second call during the rise cannot start another.
    isBeginActive = false;
    bb::Ref<Hwasong> self(this);
    bb::TweenFloat([self] { return self ? self->lowerLimit : 0.0f; },
                   [self](float v) {
                       if (Hwasong* h = self.Get()) {
                           h->lowerLimit = v;
                           h->ApplyLimits();
                           h->DrawCord();
                       }
                   },
                   kRaisedAngle, kRiseSeconds)
        .SetTarget(this)
        .OnComplete([self] {
            Hwasong* h = self.Get();
            if (!h) return;
            // The joint goes first: a rocket lit while still fixed would pull against it.
            if (bb::FixedJoint2D* fix = h->Fix.Get()) fix->SetEnabled(false);
            h->OnStart.Invoke();
            if (ActivityItem* r = h->rocket.Get()) r->ActiveItem(true, false);
            if (bb::GameObject* hook = h->RedHook.Get()) hook->SetActive(true);
        });
}

// Upper limit -90 and the rising lower limit: the ramp is held at the lower one.
void Hwasong::ApplyLimits() {
    bb::HingeJoint2D* hinge = Pivot.Get();
    if (!hinge) return;
    hinge->SetUseLimits(true);
    // Since lowerLimit runs from 0 to -89, both bounds come out equal, for example -40 and -40,
    // leaving the hinge no play.
    hinge->SetLimits({std::max(lowerLimit, -90.0f), lowerLimit});
}

void Hwasong::DrawCord() {
    bb::LineRenderer* line = cord.Get();
    if (!line || !cordFrom || !cordTo) return;
    line->useWorldSpace = true;
    line->SetPositions({bb::Vec3{cordFrom->position().xy(), 0}, bb::Vec3{cordTo->position().xy(), 0}});
}

}  // namespace game
