// Scale of a fight, two ways, each for 30 s of game time in frames of 1/60 s with everything but
// drawing, reported as game time over the CPU time it took (1 or more is real time on one core) and
// physics steps per CPU second, with the largest N that ran in real time. Each fight also takes
// samples of bare Box2D with the same bodies (RawStepSample.h: every 60 frames the world as it is
// is copied and stepped on its own), so the game's step is set against Box2D's:
// - BM_ArenaFight/N/knives: the battle mode as a player plays it. The game starts at its loading
//   scene, the menu's battle button opens the arena, N figures (and, with knives, a knife under each)
//   are placed by tapping the catalogue's icons and the sand, half on each side, and the START button
//   starts the battle: the figures pick up their knives and fight until they die.
// - BM_CrowdFight/N: the measure of earlier rounds. N bare-handed figures of two teams (neighbours
//   are enemies) stand 1.5 apart on one long floor and fight on their own (nearest enemy, facing,
//   walking, punching). They cannot die (their hit points are out of reach), so the fight stays a
//   fight to the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "RawStepSample.h"
#include "ShippedGame.h"
#include "engine/driver/GameHost.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/world/BattleManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1800;  // 30 s
constexpr float kEndless = 1e9f;
constexpr int kCounts[] = {100, 150, 200, 300, 400};
constexpr int kSampleEvery = 60;  // frames between samples of bare Box2D

// The game's step and bare Box2D's with the same bodies, by benchmark name, for the summary.
struct StepCosts {
    double gameMs = 0, rawMs = 0;
    long steps = 0;
};
std::map<std::string, StepCosts>& Costs() {
    static std::map<std::string, StepCosts> costs;
    return costs;
}

// Runs `frames` frames through `frame()`, timing them on this thread's CPU clock, with a sample
// of bare Box2D every kSampleEvery frames (untimed for the benchmark).
template <class Frame>
StepCosts FightAndSample(benchmark::State& state, const std::string& name, bb::PhysicsWorld& physics, Frame&& frame) {
    benchutil::RawStepSampler raw;
    const long firstStep = physics.stepCount();
    double game = 0;
    for (int f = 0; f < kFrames; f += kSampleEvery) {
        const double start = benchutil::ThreadCpuSeconds();
        for (int i = f; i < std::min(kFrames, f + kSampleEvery); ++i) frame();
        game += benchutil::ThreadCpuSeconds() - start;
        state.PauseTiming();
        raw.Sample(physics);
        state.ResumeTiming();
    }
    StepCosts costs;
    costs.steps = physics.stepCount() - firstStep;
    costs.gameMs = costs.steps ? 1000 * game / static_cast<double>(costs.steps) : 0;
    costs.rawMs = raw.MsPerStep();
    state.counters["steps"] = static_cast<double>(costs.steps);
    state.counters["game_step_ms"] = costs.gameMs;
    state.counters["raw_step_ms"] = costs.rawMs;
    state.counters["game_pairs"] = static_cast<double>(raw.gamePairs) / (kFrames / kSampleEvery);
    state.counters["raw_pairs"] = static_cast<double>(raw.rawPairs) / (kFrames / kSampleEvery);
    Costs()[name] = costs;
    return costs;
}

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
        FightAndSample(state, "BM_CrowdFight/" + std::to_string(n) + "/iterations:1", w->physics, [&] { w->engine.RunFrames(1, kFrame); });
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
BENCHMARK(BM_CrowdFight)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- The battle mode ----

// The arena's sand between the catalogue's column and the buttons on the right, seen whole.
constexpr float kSideFrom = 1.5f, kSideTo = 21;
constexpr float kTapsApart = 2;  // taps of one round are this far apart, so no tap meets a falling one

struct Arena : benchutil::ShippedGame {
    explicit Arena(int figures, bool knives) : ShippedGame("crowd") {
        Steps(R"([{"seconds": 5.5}, {"press": "BattleMode"}, {"frames": 3}, {"press": "ListToggle"},
                  {"press": "ZoomButton"}, {"camera": {"at": [0, 8], "size": 14}}, {"frames": 2}])");
        const int perSide = figures / 2;
        const float spacing = (kSideTo - kSideFrom) / static_cast<float>(perSide);
        // Rounds of taps across both sides, each lands before the next round taps beside it.
        auto place = [&](const char* tab, const char* icon, float height, int settleFrames) {
            bb::Json steps = bb::Json::array({{{"press", tab}}, {{"press", icon}}, {{"press", "ListToggle"}}});
            const int rounds = std::max(1, static_cast<int>(kTapsApart / spacing));
            for (int r = 0; r < rounds; ++r) {
                for (int i = r; i < perSide; i += rounds) {
                    const float x = kSideFrom + spacing * (static_cast<float>(i) + 0.5f);
                    for (float side : {-1.0f, 1.0f}) steps.push_back({{"tap", {side * x, height}}, {"space", "world"}});
                }
                steps.push_back({{"frames", settleFrames}});
            }
            Steps(steps.dump());
        };
        if (knives) place("TabMELEE", "IconKnife", 2, 45);
        place("TabUNIT", "IconHuman", 4, 40);
        Steps(R"([{"seconds": 1}])");
        // A figure that lands on a blade may already be hurt or dead, as it would be for a player.
        const bb::Json units = driver->Ask("units");
        if (units.size() != static_cast<size_t>(2 * perSide))
            throw std::runtime_error("placing went wrong: " + std::to_string(units.size()) + " figures");
        for (const bb::Json& u : units) aliveAtStart += !u.value("dead", false);
        Steps(R"([{"press": "StartBattleButton"}])");
    }
    int aliveAtStart = 0;
};

void BM_ArenaFight(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool knives = state.range(1) != 0;
    int armed = 0, alive = 0, aliveAtStart = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<Arena>(n, knives);
        aliveAtStart = arena->aliveAtStart;
        arena->host->renderer().drawEveryFrame = false;
        bb::PhysicsWorld* physics = bb::PhysicsWorld::Current();
        if (!physics) throw std::runtime_error("no physics world in the arena");
        state.ResumeTiming();
        FightAndSample(state,
                       "BM_ArenaFight/figures:" + std::to_string(n) + "/knives:" + std::to_string(knives ? 1 : 0) +
                           "/iterations:1",
                       *physics, [&] { arena->host->StepFrame(); });
        state.PauseTiming();
        armed = alive = 0;
        for (const bb::Json& u : arena->driver->Ask("units")) {
            alive += !u.value("dead", false);
            armed += !u.value("held", bb::Json::array()).empty();
        }
        arena.reset();
        state.ResumeTiming();
    }
    state.counters["alive_at_start"] = aliveAtStart;
    state.counters["alive_at_end"] = alive;
    state.counters["armed_at_end"] = armed;
}
BENCHMARK(BM_ArenaFight)
    ->ArgsProduct({{100, 150, 200, 300}, {0, 1}})
    ->ArgNames({"figures", "knives"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        auto report = [&](const char* what, auto&& name) {
            int largest = 0;
            for (int n : kCounts) {
                auto t = r.timesByFullName.find(name(n));
                if (t == r.timesByFullName.end()) continue;
                const double gameSeconds = kFrames * kFrame, cpuSeconds = t->second / 1000.0;
                const double factor = gameSeconds / cpuSeconds;
                std::printf("%s, %d figures: %.2f s of game time per second of CPU (real time: >= 1), %.1f ms a frame\n",
                            what, n, factor, t->second / kFrames);
                if (auto c = Costs().find(name(n)); c != Costs().end() && c->second.rawMs > 0)
                    std::printf("  %.1f steps per second of CPU (real time: >= %.0f), %.2f ms a step, bare Box2D with "
                                "the same bodies %.2f ms: ratio game step / raw Box2D step %.2f\n",
                                1000 / c->second.gameMs, 1 / bb::Time::fixedDeltaTime(), c->second.gameMs,
                                c->second.rawMs, c->second.gameMs / c->second.rawMs);
                if (factor >= 1) largest = n;
            }
            std::printf("%s: largest count in real time (goal >= 300): %d\n", what, largest);
        };
        for (int knives : {0, 1})
            report(knives ? "battle mode with knives" : "battle mode bare-handed", [&](int n) {
                return "BM_ArenaFight/figures:" + std::to_string(n) + "/knives:" + std::to_string(knives) + "/iterations:1";
            });
        report("open floor, bare-handed, endless hit points",
               [](int n) { return "BM_CrowdFight/" + std::to_string(n) + "/iterations:1"; });
    });
}
