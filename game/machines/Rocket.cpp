/*
 * Drives two machines: one pushes a body with growing thrust, the other fires projectiles. The
 * thrust lives in currentForce, which rises with each OnActive call and drops back in EndActive.
 * The projectile machine defers its shot by a frame through a coroutine and uses generation_ to
 * tell whether that shot is still wanted.
 */
#include "game/machines/Rocket.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/pools/PoolExtension.h"

namespace game {

namespace {
// Points closer than 0.00001 give a zero vector instead of a division by almost nothing, so the
// caller's impulse becomes zero.
bb::Vec2 Towards(bb::Vec2 from, bb::Vec2 to) {
    const bb::Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len < 0.00001f ? bb::Vec2{} : d * (1 / len);
}
}  // namespace

void Rocket::Reflect(bb::TypeBuilder<Rocket>& t) {
    t.Base<MachineBase>()
        .Field("rig", &Rocket::rig)
        .Field("Direction", &Rocket::Direction)
        .Field("MaxForce", &Rocket::MaxForce)
        .Field("MinForce", &Rocket::MinForce)
        .Field("parameter", &Rocket::parameter)
        .Field("ActiveFX", &Rocket::ActiveFX)
        .Field("currentForce", &Rocket::currentForce);
}

void Rocket::StartActive() {
    if (bb::GameObject* fx = ActiveFX.Get()) fx->SetActive(true);
}

void Rocket::OnActive() {
    bb::Rigidbody2D* body = rig.Get();
    bb::Transform* to = Direction.Get();
    if (!body || !to) return;
    // With the default values and 0.02 s frames, the first call raises 0 + 0.02 to the minimum of
    // 0.2, the next gives 0.22, and the cap of 2 is reached about 1.8 s after that.
    currentForce = std::clamp(currentForce + parameter * bb::Time::deltaTime(), MinForce, MaxForce);
    body->AddForce(Towards(transform().position().xy(), to->position().xy()) * currentForce, bb::ForceMode2D::Impulse);
}

void Rocket::EndActive() {
    MachineBase::EndActive();
    // The next burn starts from the weakest thrust again.
    currentForce = MinForce;
    if (bb::Rigidbody2D* body = rig.Get()) {
        bb::Ref<bb::Rigidbody2D> ref(body);
        // The tween outlives this call, so it holds a Ref: if the body goes within that time, the
        // getter yields zero and the setter does nothing.
        bb::TweenVec3([ref] { return ref ? bb::Vec3{ref->velocity(), 0} : bb::Vec3{}; },
                      [ref](bb::Vec3 v) {
                          if (bb::Rigidbody2D* b = ref.Get()) b->SetVelocity(v.xy());
                      },
                      bb::Vec3{}, kStopSeconds)
            .SetTarget(body);
    }
    if (bb::GameObject* fx = ActiveFX.Get()) fx->SetActive(false);
}

void PushMachine::Reflect(bb::TypeBuilder<PushMachine>& t) {
    t.Field("center", &PushMachine::center)
        .Field("direction", &PushMachine::direction)
        .Field("Projectile", &PushMachine::Projectile)
        .Field("IgnoreColliders", &PushMachine::IgnoreColliders)
        .Field("Power", &PushMachine::Power)
        .Method("StartActive", &PushMachine::StartActive)
        .Method("OnActive", &PushMachine::OnActive)
        .Method("EndActive", &PushMachine::EndActive);
}

// One shot per switch-on, on the next frame.
void PushMachine::StartActive() { StartCoroutine(FireNextFrame(++generation_)); }

// A shot started as generation 1 finds 2 here if EndActive or another StartActive ran in the
// meantime, and ends without firing. Two starts within one frame therefore give one shot.
bb::Coroutine PushMachine::FireNextFrame(int generation) {
    co_await bb::NextFrame{};
    if (generation != generation_) co_return;
    OnActive();
    EndActive();
}

void PushMachine::OnActive() {
    bb::Transform* from = center.Get();
    if (!Projectile || !from) return;
    bb::GameObject* shot = bb::Instantiate(*Projectile);
    if (!shot) return;
    shot->transform().SetPosition(bb::Vec3{from->position().xy(), 0});
    // Pairs are excluded before the push, so the projectile can leave through the listed
    // colliders.
    for (bb::Collider2D* own : shot->GetComponentsInChildren<bb::Collider2D>())
        for (const auto& ref : IgnoreColliders)
            if (bb::Collider2D* other = ref.Get()) bb::Physics2D::IgnoreCollision(own, other);
    if (auto* body = shot->GetComponent<bb::Rigidbody2D>()) {
        // Without a direction object the aim is one unit along the right axis of center. Towards
        // normalises either way, so the distance to the target does not change the impulse.
        const bb::Vec2 to = direction ? direction->position().xy() : from->position().xy() + from->right();
        body->AddForce(Towards(from->position().xy(), to) * Power, bb::ForceMode2D::Impulse);
    }
    ++shots;
}

void PushMachine::EndActive() { ++generation_; }

}  // namespace game
