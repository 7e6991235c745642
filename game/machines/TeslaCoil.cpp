/*
 * Strikes the nearest figure at a fixed beat, and turns a mech towards its target. Update counts
 * time and calls OnActive, which picks a body part, starts the Strike coroutine and asks for the
 * fire; Strike draws the arc, waits, hides it and deals the damage. The coil has a single line for
 * its arcs, and generation_ ties each waiting strike to the run it began in. The mech deals no
 * damage here: it sets its facing and an animator flag.
 */
#include "game/machines/TeslaCoil.h"

#include <cmath>
#include <random>

#include "engine/core/Time.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/machines/MachineRegistry.h"
#include "game/vehicles/SeatDrive.h"
#include "game/util/GameRandom.h"

namespace game {

namespace {
std::mt19937& Rng() {
    return GameRandom();
}
// The upper bound is excluded, so hi must be greater than lo; OnActive returns on an empty part
// list before calling this.
int RandomRange(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(Rng()); }
float RandomRange(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Rng()); }
}  // namespace

void TeslaCoil::Reflect(bb::TypeBuilder<TeslaCoil>& t) {
    t.Field("center", &TeslaCoil::center)
        .Field("DmgTesla", &TeslaCoil::DmgTesla)
        .Field("VFX_TeslaCoil", &TeslaCoil::VFX_TeslaCoil)
        .Field("VFX_TeslaLine", &TeslaCoil::VFX_TeslaLine)
        .Field("OnStrike", &TeslaCoil::OnStrike)
        .Method("StartActive", &TeslaCoil::StartActive)
        .Method("OnActive", &TeslaCoil::OnActive)
        .Method("EndActive", &TeslaCoil::EndActive);
}

void TeslaCoil::StartActive() {
    running_ = true;
    // The first strike therefore comes a full period after switching on.
    timer_ = 0;
    if (bb::GameObject* fx = VFX_TeslaCoil.Get()) fx->SetActive(true);
}

void TeslaCoil::EndActive() {
    running_ = false;
    ++generation_;  // a strike on its way is called off with the coil
    if (bb::GameObject* fx = VFX_TeslaCoil.Get()) fx->SetActive(false);
    if (bb::LineRenderer* line = VFX_TeslaLine.Get()) line->gameObject()->SetActive(false);
}

// The coil's timer: one strike at the end of every period, the remainder carried over.
void TeslaCoil::Update() {
    if (!running_) return;
    timer_ += bb::Time::deltaTime();
    // A long frame is made up for: 2.0 s gives two strikes and leaves 0.4 on the timer. The flag
    // is tested again on each turn because an OnStrike handler may call EndActive.
    while (timer_ >= kStrikeRate && running_) {
        timer_ -= kStrikeRate;
        OnActive();
    }
}

void TeslaCoil::OnActive() {
    MachineRegistry* registry = MachineRegistry::Instance();
    const bb::Vec2 from = (center ? center->position() : transform().position()).xy();
    Unit* unit = registry ? registry->NearestFigure(from, {}) : nullptr;
    if (!unit) return;
    // References to parts that no longer exist are dropped first, so the random index can only
    // land on a live one.
    std::vector<BodyParts*> parts;
    for (const auto& ref : unit->BodyParts())
        if (BodyParts* p = ref.Get()) parts.push_back(p);
    if (parts.empty()) return;
    BodyParts* part = parts[static_cast<size_t>(RandomRange(0, static_cast<int>(parts.size())))];
    ++strikes;
    StartCoroutine(Strike(bb::Ref<BodyParts>(part), generation_));
    OnStrike.Invoke();
    // Requested as the arc leaves, not when it lands; its delay of 0.4 s is longer than the arc's
    // 0.3 s.
    unit->TriggerFire(part, kFireDelay, kFireDmg, kFireRate);
}

bb::Coroutine TeslaCoil::Strike(bb::Ref<BodyParts> part, int generation) {
    const bb::Vec2 from = (center ? center->position() : transform().position()).xy();
    if (BodyParts* p = part.Get()) DrawArc(from, p->transform().position().xy());
    co_await bb::WaitForSeconds{kLineSeconds};
    // A counter is compared, not running_: if the coil is switched off and on again within the
    // wait, running_ is true once more but the old strike must still be dropped.
    if (generation != generation_) co_return;
    if (bb::LineRenderer* line = VFX_TeslaLine.Get()) line->gameObject()->SetActive(false);
    // Looked up again after the wait, since the part may have been destroyed meanwhile. The arc is
    // hidden before this test so that it cannot stay on screen.
    BodyParts* p = part.Get();
    if (!p) co_return;
    ++landed;
    p->TakeDmg(DmgTesla, {}, center ? center.Get() : &transform(), MeshMaterial::METAL, 0, true);
}

// A jagged arc: points along the segment pushed sideways by a random amount, ends pinned.
void TeslaCoil::DrawArc(bb::Vec2 from, bb::Vec2 to) {
    bb::LineRenderer* line = VFX_TeslaLine.Get();
    if (!line) return;
    line->gameObject()->SetActive(true);
    line->useWorldSpace = true;
    constexpr int kPoints = 12;
    const bb::Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Unit vector at right angles to the arc: for d = (3, 4) the length is 5 and side is (-0.8,
    // 0.6). A zero length gives a zero vector instead of a division by zero.
    const bb::Vec2 side = len > 0 ? bb::Vec2{-d.y / len, d.x / len} : bb::Vec2{};
    std::vector<bb::Vec3> points;
    // Twelve steps make thirteen points, counting both ends.
    for (int i = 0; i <= kPoints; ++i) {
        const float t = static_cast<float>(i) / kPoints;
        const float jitter = (i == 0 || i == kPoints) ? 0 : RandomRange(-0.18f, 0.18f);
        points.push_back(bb::Vec3{from + d * t + side * jitter, 0});
    }
    line->SetPositions(std::move(points));
}

void TeslaMech::Reflect(bb::TypeBuilder<TeslaMech>& t) {
    t.Field("animator", &TeslaMech::animator)
        .Field("seatDrive", &TeslaMech::seatDrive)
        .Method("OnActive", &TeslaMech::OnActive)
        .Method("UnActive", &TeslaMech::UnActive);
}

void TeslaMech::OnActive() {
    MachineRegistry* registry = MachineRegistry::Instance();
    // The rider sits on the mech and would often be the nearest figure, so it is left out of the
    // search.
    std::vector<bb::Ref<Unit>> ignores;
    if (SeatDrive* seat = seatDrive.Get())
        if (Unit* driver = seat->Rider()) ignores.push_back(driver);
    const bb::Vec2 at = transform().position().xy();
    Unit* target = registry ? registry->NearestFigure(at, ignores) : nullptr;
    if (!target) return;
    bb::Vec3 s = transform().localScale();
    // Only the sign of x changes, so the mech keeps its size; a target exactly level in x counts
    // as left.
    s.x = target->PosMain().x > at.x ? std::fabs(s.x) : -std::fabs(s.x);
    transform().SetLocalScale(s);
    if (bb::Animator* a = animator.Get()) a->SetBool("Active", true);
}

void TeslaMech::UnActive() {
    if (bb::Animator* a = animator.Get()) a->SetBool("Active", false);
}

}  // namespace game
