// Scale of a fight: N bare-handed figures of two teams (neighbours are enemies) on one floor, every
// one fighting on its own (nearest enemy, facing, walking, punching) for 30 s of game time, frames
// of 1/60 s with everything but drawing. Reports game time over the CPU time it took (1 or more
// is real time on one core) and the largest N that ran in real time. The figures cannot die (their
// hit points are out of reach), so the fight stays a fight to the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/world/BattleManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1800;  // 30 s
constexpr float kEndless = 1e9f;
constexpr int kCounts[] = {100, 200, 300, 400};

struct CrowdWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;

    explicit CrowdWorld(int figures) {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(figures * 1.5f + 20);
        registry = benchutil::AddRegistry(figures);
        for (int i = 0; i < figures; ++i) {
            game::Unit* u = benchutil::StandFigure(*registry, (i - figures / 2) * 1.5f);
            if (i % 2) u->FirstFlip();
        }
        engine.RunFrames(30, kFrame);
        int i = 0;
        for (const bb::Ref<game::Unit>& u : registry->units) {
            u->SetTeamID(1 + i++ % 2);
            u->MaxHp = u->currentHp = kEndless;
        }
        for (const bb::Ref<game::Unit>& u : registry->units)
            if (game::ActivityUnit* a = u->ActivityUnit(); a && !a->ReadyFight) a->StartAutoAtk();
    }
};

void BM_CrowdFight(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int awake = 0, fighting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<CrowdWorld>(n);
        state.ResumeTiming();
        w->engine.RunFrames(kFrames, kFrame);
        state.PauseTiming();
        awake = fighting = 0;
        for (bb::Rigidbody2D* rb : w->physics.bodies()) awake += rb->IsAwake();
        for (const bb::Ref<game::Unit>& u : w->registry->units)
            if (game::ActivityUnit* a = u->ActivityUnit()) fighting += a->ReadyFight;
        w.reset();
        state.ResumeTiming();
    }
    state.counters["awake_at_end"] = awake;
    state.counters["fighting_at_end"] = fighting;
}
BENCHMARK(BM_CrowdFight)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        int largest = 0;
        for (int n : kCounts) {
            auto t = r.timesByFullName.find("BM_CrowdFight/" + std::to_string(n) + "/iterations:1");
            if (t == r.timesByFullName.end()) continue;
            const double gameSeconds = kFrames * kFrame, cpuSeconds = t->second / 1000.0;
            const double factor = gameSeconds / cpuSeconds;
            std::printf("%d figures fighting: %.2f s of game time per second of CPU (real time: >= 1), %.1f ms a frame\n",
                        n, factor, t->second / kFrames);
            if (factor >= 1) largest = n;
        }
        std::printf("largest count fighting in real time (goal >= 300): %d\n", largest);
    });
}
