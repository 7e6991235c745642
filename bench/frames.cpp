// Cost of a drawn frame, headless, with the window's drawing forced on (a headless run otherwise
// draws only for screenshots): the idle main menu, 200 frozen figures off-screen and 200 frozen
// figures on screen, each against an empty sandbox map in the same run. The game is started the
// way a player starts it: the loading scene, its bar, the menu, a map button.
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

constexpr int kFigures = 200;

struct Game : benchutil::ShippedGame {
    Game() : ShippedGame("frames") {
        Steps(R"([{"seconds": 5.5}])");  // the loading bar, then the main menu
        host->renderer().drawEveryFrame = true;
    }
    void EnterCity() { Steps(R"([{"press": "MapCity"}, {"frames": 2}])"); }
    // A row of standing figures starting at x, then the world frozen.
    void SpawnFrozen(float x) {
        bb::Json steps = bb::Json::array();
        for (int i = 0; i < kFigures; ++i)
            steps.push_back({{"spawn", {{"template", "Human"}, {"at", {x + i * 0.25f, 1.2f}}}}});
        steps.push_back({{"frames", 3}});
        steps.push_back({{"timescale", 0}});
        steps.push_back({{"frames", 2}});
        Steps(steps.dump());
    }
    // Whole frames (updates and drawing), or the drawing alone.
    void Measure(benchmark::State& state, bool drawOnly = false) {
        for (auto _ : state) {
            if (drawOnly)
                host->renderer().Render();
            else
                host->StepFrame();
        }
        const bb::RenderStats& stats = host->renderer().stats();
        state.counters["triangles"] = stats.triangles;
        state.counters["drawn"] = stats.renderers;
        state.counters["culled"] = stats.culled;
    }
};

void BM_EmptyMap(benchmark::State& state) {
    Game g;
    g.EnterCity();
    g.Measure(state);
}
BENCHMARK(BM_EmptyMap)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_IdleMenu(benchmark::State& state) {
    Game g;
    g.Measure(state);
}
BENCHMARK(BM_IdleMenu)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_FrozenFiguresOffScreen(benchmark::State& state) {
    Game g;
    g.EnterCity();
    g.SpawnFrozen(80);
    g.Measure(state);
}
BENCHMARK(BM_FrozenFiguresOffScreen)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// The drawing alone: what 5 800 culled renderers add to the world's draw.
void BM_EmptyMapDraw(benchmark::State& state) {
    Game g;
    g.EnterCity();
    g.Measure(state, true);
}
BENCHMARK(BM_EmptyMapDraw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_FrozenFiguresOffScreenDraw(benchmark::State& state) {
    Game g;
    g.EnterCity();
    g.SpawnFrozen(80);
    g.Measure(state, true);
}
BENCHMARK(BM_FrozenFiguresOffScreenDraw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_FrozenFiguresOnScreen(benchmark::State& state) {
    Game g;
    g.EnterCity();
    g.SpawnFrozen(-kFigures * 0.125f);
    g.Measure(state);
}
BENCHMARK(BM_FrozenFiguresOnScreen)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("idle menu / empty map", "BM_IdleMenu", "BM_EmptyMap");
        r.PrintRatio("200 frozen figures off screen / empty map", "BM_FrozenFiguresOffScreen", "BM_EmptyMap");
        r.PrintRatio("drawing alone, 200 frozen figures off screen / empty map", "BM_FrozenFiguresOffScreenDraw",
                     "BM_EmptyMapDraw");
        r.PrintRatio("200 frozen figures on screen / empty map", "BM_FrozenFiguresOnScreen", "BM_EmptyMap");
    });
}
