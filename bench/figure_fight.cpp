// A sandbox of 100 bare-handed figures: one frame (updates and physics) while every figure fights
// on its own (nearest enemy, facing, walking, punching) against the same frame with every figure
// idle, and the auto-attack steps alone against a plain loop over the figures' positions. The
// figures cannot die (their hit points are out of reach), so the fight stays a fight.
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kFigures = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEndless = 1e9f;

struct FightWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;

    FightWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(kFigures * 1.5f + 10);
        registry = benchutil::AddRegistry(kFigures);
        for (int i = 0; i < kFigures; ++i) {
            game::Unit* u =
                registry->SpamUnit("Human", bb::Vec3{(i - kFigures / 2) * 1.5f, 1.12f, 0}).MainScript.Get();
            if (!u) throw std::runtime_error("no Human template");
            u->InitAwake("Human");
            if (i % 2) u->FirstFlip();
        }
        engine.RunFrames(30, kFrame);
        int i = 0;
        for (const bb::Ref<game::Unit>& u : registry->units) {
            u->SetTeamID(1 + i++ % 2);  // neighbours are enemies
            u->MaxHp = u->currentHp = kEndless;
        }
    }

    void SetFighting(bool on) {
        for (const bb::Ref<game::Unit>& u : registry->units)
            if (game::ActivityUnit* a = u->ActivityUnit(); a && a->ReadyFight != on) a->StartAutoAtk();
    }
};

FightWorld& World() {
    static FightWorld world;
    return world;
}

void BM_FrameIdle(benchmark::State& state) {
    FightWorld& w = World();
    w.SetFighting(false);
    for (auto _ : state) w.engine.RunFrames(1, kFrame);
}
BENCHMARK(BM_FrameIdle);

void BM_FrameFighting(benchmark::State& state) {
    FightWorld& w = World();
    w.SetFighting(true);
    w.engine.RunFrames(120, kFrame);  // walked up to each other and fighting
    for (auto _ : state) w.engine.RunFrames(1, kFrame);
    w.SetFighting(false);
}
BENCHMARK(BM_FrameFighting);

// The auto-attack steps of every figure, outside the frame.
void BM_AutoAttackSteps(benchmark::State& state) {
    FightWorld& w = World();
    w.SetFighting(true);
    std::vector<game::ActivityUnit*> all;
    for (const bb::Ref<game::Unit>& u : w.registry->units) all.push_back(u->ActivityUnit());
    for (auto _ : state)
        for (game::ActivityUnit* a : all) a->AutoAttack();
    w.SetFighting(false);
}
BENCHMARK(BM_AutoAttackSteps);

// The least a nearest-enemy pass of every figure can cost: a loop over a bare array.
void BM_NearestPlainLoop(benchmark::State& state) {
    FightWorld& w = World();
    struct Entry {
        bb::Vec2 pos;
        int team;
    };
    std::vector<Entry> entries;
    for (const bb::Ref<game::Unit>& u : w.registry->units) entries.push_back({u->PosMain(), u->teamID});
    for (auto _ : state)
        for (size_t i = 0; i < entries.size(); ++i) {
            float best = std::numeric_limits<float>::max();
            int kept = -1;
            for (size_t j = 0; j < entries.size(); ++j) {
                if (j == i || entries[j].team == entries[i].team) continue;
                const float d = bb::Vec2::Distance(entries[i].pos, entries[j].pos);
                if (d <= best) best = d, kept = static_cast<int>(j);
            }
            benchmark::DoNotOptimize(kept);
        }
}
BENCHMARK(BM_NearestPlainLoop);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("frame with 100 figures fighting / the same figures idle", "BM_FrameFighting",
                     "BM_FrameIdle");
        r.PrintRatio("auto-attack steps of 100 figures / plain nearest loop over a bare array",
                     "BM_AutoAttackSteps", "BM_NearestPlainLoop");
    });
}
