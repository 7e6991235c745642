// A 20-against-20 battle in battle mode, reached as a player reaches it (the loading scene, the
// menu's battle button), every frame drawn: the frame while both sides fight with the knives they
// took up, against the same arena with the 40 figures placed and standing, and against the empty
// arena, and the fight's frame without drawing against the standing one without drawing. All in
// one run, reported as ratios (and each frame's time, for the record).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "RatioReporter.h"
#include "ShippedGame.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/RenderSystem.h"
#include "game/startup/GameTypes.h"

namespace {

constexpr int kPerSide = 20;

struct Game : benchutil::ShippedGame {
    bool draw;

    explicit Game(bool drawn = true) : ShippedGame("battle"), draw(drawn) {
        Steps(R"([{"seconds": 5.5}, {"press": "BattleMode"}, {"frames": 3}, {"press": "ListToggle"},
                  {"press": "ZoomButton"}, {"camera": {"at": [0, 5.5]}}, {"frames": 2}])");  // both sides in view
    }
    // A knife on the sand at each place, then a figure dropped beside it: 20 a side, 0.5 apart (each
    // lands before the next tap, which would otherwise touch it and pick it instead of placing).
    void Place() {
        // Picking opens the catalogue again; it is closed before each round of taps.
        bb::Json steps = bb::Json::array({{{"press", "TabMELEE"}}, {{"press", "IconKnife"}}, {{"press", "ListToggle"}}});
        auto tap = [&](float x, float y) {
            steps.push_back({{"tap", {x, y}}, {"space", "world"}});
            steps.push_back({{"frames", 30}});
        };
        auto each = [&](auto&& f) {
            for (int i = 0; i < kPerSide; ++i) {
                f(-1.5f - 0.5f * i);
                f(1.5f + 0.5f * i);
            }
        };
        each([&](float x) { tap(x + 0.25f, 1.2f); });
        steps.push_back({{"press", "TabUNIT"}});
        steps.push_back({{"press", "IconHuman"}});
        steps.push_back({{"press", "ListToggle"}});
        each([&](float x) { tap(x, 4); });
        steps.push_back({{"seconds", 2}});
        Steps(steps.dump());
        const bb::Json battle = driver->Ask("battle");
        if (battle["team1"]["figures"] != kPerSide || battle["team3"]["figures"] != kPerSide)
            throw std::runtime_error("placing went wrong: " + battle.dump());
    }
    // Frames are drawn only while measured (placing is set up without drawing).
    void Measure(benchmark::State& state) {
        host->renderer().drawEveryFrame = draw;
        for (auto _ : state) host->StepFrame();
    }
};

void BM_EmptyArena(benchmark::State& state) {
    Game g;
    g.Measure(state);
}
BENCHMARK(BM_EmptyArena)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3);

void BM_PlacedStanding(benchmark::State& state) {
    Game g;
    g.Place();
    g.Measure(state);
}
BENCHMARK(BM_PlacedStanding)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3);

// The first seconds of the fight: the sides walk, meet at the centre and cut each other down.
void BM_Fighting(benchmark::State& state) {
    Game g;
    g.Place();
    g.Steps(R"([{"press": "StartBattleButton"}, {"seconds": 1}])");
    g.Measure(state);
}
BENCHMARK(BM_Fighting)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

// The same two without drawing: the game's own work (behaviour, physics, interface).
void BM_PlacedStandingUpdates(benchmark::State& state) {
    Game g(false);
    g.Place();
    g.Measure(state);
}
BENCHMARK(BM_PlacedStandingUpdates)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3);

void BM_FightingUpdates(benchmark::State& state) {
    Game g(false);
    g.Place();
    g.Steps(R"([{"press": "StartBattleButton"}, {"seconds": 1}])");
    g.Measure(state);
}
BENCHMARK(BM_FightingUpdates)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("20 v 20 fighting / the same 40 standing", "BM_Fighting", "BM_PlacedStanding");
        r.PrintRatio("40 standing / empty arena", "BM_PlacedStanding", "BM_EmptyArena");
        r.PrintRatio("20 v 20 fighting / empty arena", "BM_Fighting", "BM_EmptyArena");
        r.PrintRatio("not drawn: 20 v 20 fighting / the same 40 standing", "BM_FightingUpdates",
                     "BM_PlacedStandingUpdates");
        r.PrintRatio("drawn / not drawn, 20 v 20 fighting", "BM_Fighting", "BM_FightingUpdates");
    });
}
