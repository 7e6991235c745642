/*
 * Flies a body towards the nearest living unit and raises an event once it is close. FindTarget
 * makes one step per call and adds the frame time to currentActive, so it has to be called
 * repeatedly; until that clock passes TimeActive the body only lifts off or hovers. UnActive hands
 * the body back to gravity and resets the clock, so the next run waits again.
 */
#include "game/machines/flying/AirTarget.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void AirTarget::Reflect(bb::TypeBuilder<AirTarget>& t) {
    t.Base<bb::Component>();
    t.Field("DurationWithGround", &AirTarget::DurationWithGround);
    t.Field("Speed", &AirTarget::Speed);
    t.Field("main", &AirTarget::main);
    t.Field("RangeActive", &AirTarget::RangeActive);
    t.Field("RangeMoveToTarget", &AirTarget::RangeMoveToTarget);
    t.Field("balance", &AirTarget::balance);
    t.Field("IsGround", &AirTarget::IsGround);
    t.Field("DestroyInActive", &AirTarget::DestroyInActive);
    t.Field("OnActive", &AirTarget::OnActive);
    t.Field("PosTarget", &AirTarget::PosTarget);
    t.Field("TimeActive", &AirTarget::TimeActive);
    t.Field("currentActive", &AirTarget::currentActive);
    t.Field("Height", &AirTarget::Height);
    t.Field("unitsMain", &AirTarget::unitsMain);
    t.Field("canRotate", &AirTarget::canRotate);
    t.Method("FindTarget", &AirTarget::FindTarget);
    t.Method("UnActive", &AirTarget::UnActive);
}

void AirTarget::Awake() {
    if (!main) main = GetComponent<bb::Rigidbody2D>();
}

void AirTarget::Face(bb::Vec2 target, bb::Vec2 from) {
    if (!canRotate) return;
    bb::Transform& t = transform();
    const bb::Vec3 s = t.localScale();
    const float x = target.x > from.x ? std::fabs(s.x) : -std::fabs(s.x);
    if (x != s.x) t.SetLocalScale({x, s.y, s.z});  // only on a turn: a new scale rebuilds the fixtures
}

// Velocity is cleared as well, since without gravity the body would keep drifting.
void AirTarget::Hover(bb::Rigidbody2D& body) {
    body.SetGravityScale(0);
    body.SetVelocity({0, 0});
}

void AirTarget::FindTarget() {
    bb::Rigidbody2D* body = main.Get();
    if (!body) return;
    if (Balance* keeper = balance.Get()) keeper->SetForce(true);
    const bb::Vec2 at = body->position();
    float d = 0;
    EffectWorld* world = EffectWorld::Instance();
    Unit* target = world ? world->NearestLivingUnit(at, d, unitsMain) : nullptr;
    const float dt = bb::Time::deltaTime();
    if (!target || !(currentActive > TimeActive)) {
        // Negative gravity lifts the body while ground lies within DurationWithGround below it;
        // higher up it stops and hovers.
        if (bb::Physics2D::Raycast(at, {0, -1}, DurationWithGround, IsGround))
            body->SetGravityScale(-3);
        else
            Hover(*body);
    } else if (d < RangeActive) {
        // A handler of OnActive may destroy this object, so the reference is tested before any
        // member is touched again.
        bb::Ref<bb::GameObject> self(gameObject());
        OnActive.Invoke();
        if (!self) return;
        if (DestroyInActive) {
            body->SetGravityScale(1);
            RemoveFromWorld(gameObject());
            return;
        }
        Hover(*body);
        Face(target->PosMain(), at);
    } else {
        const bb::Vec2 hover = target->PosMain() + bb::Vec2{0, Height};
        bb::Vec2 goal = hover;
        const bb::Vec2 back = at - hover;
        // Beyond RangeMoveToTarget the goal is the nearest point on a circle around the hover
        // point: from 10 away with a range of 3, it lies 3 short of it. Inside the circle the goal
        // is the hover point itself.
        if (back.Length() > RangeMoveToTarget) goal = hover + back.Normalized() * RangeMoveToTarget;
        PosTarget = {goal.x, goal.y, 0};
        Face(target->PosMain(), at);
        const bb::Vec2 way = goal - at;
        const float step = Speed * dt;
        // At Speed 5 and a 0.02 s frame the step is 0.1; a goal that near is taken exactly, which
        // prevents overshoot and avoids normalizing a zero vector.
        body->MovePosition(way.Length() <= step ? goal : at + way.Normalized() * step);
        body->SetGravityScale(0);
    }
    currentActive += dt;
}

void AirTarget::UnActive() {
    if (bb::Rigidbody2D* body = main.Get()) body->SetGravityScale(1);
    if (Balance* keeper = balance.Get()) keeper->SetForce(false);
    currentActive = 0;
}

}  // namespace game
