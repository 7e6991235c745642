/*
 * Flies by changing gravity scale and velocity instead of applying forces. OnMoveUp runs the
 * frame: IsNearGround picks the branch, and FirstHolding and afterHolding form a small state
 * machine that runs Hold once on leaving the near zone and then starts a new DampingPass after
 * each one ends. Coming near again resets both flags. In hunt mode the same test means that the
 * prey is still out of reach, and Approach moves the body directly.
 */
#include "game/vehicles/AirVehicle.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"
#include "game/figures/Unit.h"
#include "game/vehicles/SaucerBeam.h"
#include "game/vehicles/VehicleRegistry.h"

namespace game {

void AirVehicle::Reflect(bb::TypeBuilder<AirVehicle>& t) {
    t.Field("rgs", &AirVehicle::rgs)
        .Field("isGround", &AirVehicle::isGround)
        .Field("DurationWithGround", &AirVehicle::DurationWithGround)
        .Field("SpeedUp", &AirVehicle::SpeedUp)
        .Field("main", &AirVehicle::main)
        .Field("balance", &AirVehicle::balance)
        .Field("FirstHolding", &AirVehicle::FirstHolding)
        .Field("afterHolding", &AirVehicle::afterHolding)
        .Field("isTarget", &AirVehicle::isTarget)
        .Field("RangeHold", &AirVehicle::RangeHold)
        .Field("Speed", &AirVehicle::Speed)
        .Field("UFOAction", &AirVehicle::UFOAction)
        .Method("OnMoveUp", &AirVehicle::OnMoveUp)
        .Method("UnMove", &AirVehicle::UnMove);
}

// Balance starts off. Lift and Approach switch it on, and after that only UnMove switches it off,
// so it stays on while the vehicle holds still.
void AirVehicle::Awake() {
    SetBalance(false);
}

bb::Rigidbody2D* AirVehicle::Main() const {
    if (bb::Rigidbody2D* body = main.Get()) return body;
    return gameObject()->GetComponent<bb::Rigidbody2D>();
}

std::vector<bb::Rigidbody2D*> AirVehicle::Bodies() const {
    std::vector<bb::Rigidbody2D*> bodies;
    for (const bb::Ref<bb::Rigidbody2D>& ref : rgs)
        if (bb::Rigidbody2D* body = ref.Get()) bodies.push_back(body);
    // The fallback tests the list, not the result: a list whose references are all empty gives no
    // bodies, and the main body does not step in.
    if (rgs.empty())
        if (bb::Rigidbody2D* body = Main()) bodies.push_back(body);
    return bodies;
}

void AirVehicle::SetBalance(bool on) {
    if (Balance* b = balance.Get()) b->SetEnabled(on);
}

void AirVehicle::OnMoveUp() {
    bb::Rigidbody2D* body = Main();
    if (!body) return;
    if (IsNearGround()) {
        FirstHolding = true;
        afterHolding = false;
        if (isTarget)
            Approach();
        else
            Lift();
    } else if (FirstHolding) {
        // Gravity is switched off once, on the first frame away from the ground. DampingPass then
        // clears afterHolding again, so the branch below stays idle until that pass has ended.
        Hold();
        FirstHolding = false;
        afterHolding = true;
        DampingPass();
    } else if (afterHolding) {
        DampingPass();
    }
    // Upright at once in practice: the turn covers frame time x 1500 of the way.
    const float t = std::clamp(bb::Time::deltaTime() * 1500.0f, 0.0f, 1.0f);
    // At 1/60 s the product is 25 and the clamp gives 1, the whole turn. Only frames shorter than
    // 1/1500 s turn part of the way, and a delta time of 0 leaves the rotation as it is.
    const float rotation = body->rotation();
    body->MoveRotation(rotation + WrappedTurn(0, rotation) * t);
}

void AirVehicle::UnMove() {
    for (bb::Rigidbody2D* body : Bodies()) body->SetGravityScale(1);
    SetBalance(false);
}

// The default SpeedUp of 2 gives a gravity scale of -2, an upward pull of twice normal gravity. It
// lasts until Hold or UnMove sets another scale.
void AirVehicle::Lift() {
    for (bb::Rigidbody2D* body : Bodies()) body->SetGravityScale(-SpeedUp);
    SetBalance(true);
}

namespace {
// Brings the body's velocity to rest over the given seconds.
bb::Tween DampVelocity(bb::Rigidbody2D* body, float seconds, bb::Object* owner) {
    // The tween runs over many frames, so both callbacks go through a reference and check it each
    // time instead of keeping the raw pointer.
    bb::Ref<bb::Rigidbody2D> ref(body);
    return bb::TweenVec3(
               [ref] {
                   bb::Rigidbody2D* b = ref.Get();
                   return b ? bb::Vec3{b->velocity(), 0} : bb::Vec3{};
               },
               [ref](bb::Vec3 v) {
                   if (bb::Rigidbody2D* b = ref.Get()) b->SetVelocity(v.xy());
               },
               bb::Vec3{}, seconds)
        .SetTarget(owner);
}
}  // namespace

void AirVehicle::Hold() {
    for (bb::Rigidbody2D* body : Bodies()) {
        body->SetGravityScale(0);
        DampVelocity(body, kDampSeconds, this);
    }
}

// afterHolding is false while a pass runs, which keeps OnMoveUp from starting another one every
// frame. All tweens last kDampSeconds, so the first body's completion stands for the whole pass.
// With no bodies no tween starts and the flag stays false.
void AirVehicle::DampingPass() {
    afterHolding = false;
    const std::vector<bb::Rigidbody2D*> bodies = Bodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
        bb::Tween tween = DampVelocity(bodies[i], kDampSeconds, this);
        if (i == 0) {
            bb::Ref<AirVehicle> self(this);
            tween.OnComplete([self] {
                if (AirVehicle* v = self.Get()) v->afterHolding = true;
            });
        }
    }
}

bool AirVehicle::IsNearGround() {
    bb::Rigidbody2D* body = Main();
    if (!body) return false;
    const bb::Vec2 from = body->position();
    if (!isTarget) {
        // The ray goes straight down from the main body and sees only the layers in the mask, by
        // default 6 and 7.
        const bb::RaycastHit2D hit = bb::Physics2D::Raycast(from, {0, -1}, DurationWithGround, isGround);
        return hit.collider != nullptr && hit.distance <= DurationWithGround;
    }
    SaucerBeam* beam = UFOAction.Get();
    // Takes the place of the beam's list when there is no beam, so the code below needs no null
    // case.
    static const std::vector<bb::Ref<bb::Collider2D>> kNone;
    if (beam) beam->PruneColliders();
    const std::vector<bb::Ref<bb::Collider2D>>& caught = beam ? beam->collidersStay : kNone;
    VehicleRegistry* registry = VehicleRegistry::Instance();
    float dis = 0;
    // True means keep flying: with RangeHold 3, prey at 4 leads to Approach, while prey at 2.5
    // gives false and OnMoveUp goes on to hold.
    if (registry && registry->GetNearestEnemyWithList(from, dis, caught, true)) return dis > RangeHold;
    // Nobody left to hunt: near when ground in the beam is close under the saucer.
    bb::Transform* probe = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    const bb::Vec2 at = probe->position().xy();
    // Starting from the largest float makes the result false when the beam has caught no ground,
    // so the saucer holds instead of lifting.
    float best = std::numeric_limits<float>::max();
    for (const bb::Ref<bb::Collider2D>& ref : caught) {
        bb::Collider2D* c = ref.Get();
        if (!c || !bb::Physics2D::Contains(isGround, c->gameObject()->layer)) continue;
        best = std::min(best, bb::Vec2::Distance(at, c->ClosestPoint(at)));
    }
    return best <= DurationWithGround;
}

// Called from OnMoveUp, which has already returned when there is no main body, so body is used
// here without a check.
void AirVehicle::Approach() {
    bb::Rigidbody2D* body = Main();
    VehicleRegistry* registry = VehicleRegistry::Instance();
    float dis = 0;
    Unit* prey = registry ? registry->GetNearestEnemy(body->position(), dis, true) : nullptr;
    if (!prey) {
        Lift();
        return;
    }
    if (dis <= RangeHold) return;  // within reach: the beam works on it
    // The goal lies DurationWithGround above the prey, 5 units by default, so the saucer comes in
    // over it and not into it.
    const bb::Vec2 target = prey->PosMain() + bb::Vec2{0, DurationWithGround};
    const bb::Vec2 from = body->position();
    const bb::Vec2 step = target - from;
    const float length = step.Length();
    const float most = Speed * bb::Time::deltaTime();
    // The step is cut to this frame's distance: at Speed 0.5 and 0.02 s that is 0.01, so a goal 10
    // units off is approached by 0.001 of the way. A shorter remainder lands exactly on the goal,
    // which also keeps a zero length out of the division.
    body->MovePosition(length <= most ? target : from + step * (most / length));
    SetBalance(true);
}

}  // namespace game
