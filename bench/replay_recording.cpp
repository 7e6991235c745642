// What replays cost in play: frames of a 30-figure fight on the City map with a finger moving on
// the screen (a new input frame every frame, the most a recording keeps) with the recording on,
// against the same without it; and the start of a recording when a map is entered (the clock and
// seeds taken, Box2D started afresh with the map's bodies), against one frame of the empty map.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "ShippedGame.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/replay/ReplayCheckpoint.h"
#include "game/replay/ReplayRecorder.h"

namespace {

constexpr int kFigures = 30;

struct Game : benchutil::ShippedGame {
    explicit Game(bool record) : ShippedGame(record ? "replay-on" : "replay-off") {
        Steps(R"([{"seconds": 5.5}])");
        Steps(std::string(R"([{"replay": {"record": )") + (record ? "true" : "false") +
              R"(}}, {"press": "MapCity"}, {"frames": 2}, {"press": "Next"}, {"frames": 1}, {"press": "Boy"},
                 {"frames": 2}, {"press": "Close"}, {"frames": 2}])");
    }
    void Fight() {
        bb::Json steps = bb::Json::array();
        for (int i = 0; i < kFigures; ++i)
            steps.push_back({{"spawn", {{"template", i % 2 ? "Zombie" : "Human"}, {"at", {-8 + i * 0.55f, 1.2f}}}}});
        steps.push_back({{"fight", true}});
        steps.push_back({{"seconds", 2}});
        Steps(steps.dump());
    }
    void Measure(benchmark::State& state) {
        bb::Input& input = host->input();
        input.BeginTouch({400, 500});
        float x = 400;
        for (auto _ : state) {
            x = x > 1200 ? 400 : x + 3;
            input.MoveTouch({x, 500});
            host->StepFrame();
        }
        input.EndTouch({x, 500});
        host->StepFrame();
    }
};

void BM_FightRecorded(benchmark::State& state) {
    Game g(true);
    g.Fight();
    g.Measure(state);
    const bb::Json replay = g.driver->Ask("replay");
    const double frames = replay["recording"]["frames"].get<double>();
    state.counters["recording_KB_per_minute"] = replay["recording"]["bytes"].get<double>() / 1024 / frames * 3600;
}
BENCHMARK(BM_FightRecorded)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

void BM_FightUnrecorded(benchmark::State& state) {
    Game g(false);
    g.Fight();
    g.Measure(state);
}
BENCHMARK(BM_FightUnrecorded)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

// The recorder's own work for one frame with a moving finger (its share of a recorded frame).
void BM_RecorderAlone(benchmark::State& state) {
    Game g(false);
    game::ReplayRecorder recorder;
    recorder.Begin({});
    bb::InputFrame input;
    input.touches.push_back({});
    float x = 0;
    for (auto _ : state) {
        recorder.FrameStarting(g.host->engine(), 1.0f / 60);
        input.touches[0].position.x = x += 1;
        recorder.InputRead(input);
    }
    state.counters["bytes_per_frame"] =
        static_cast<double>(recorder.current()->ApproximateBytes()) / static_cast<double>(recorder.current()->frames.size());
}
BENCHMARK(BM_RecorderAlone)->Unit(benchmark::kMillisecond)->Iterations(36000);

void BM_RecordingStart(benchmark::State& state) {
    Game g(false);
    for (auto _ : state) benchmark::DoNotOptimize(game::TakeReplayStart(g.host->engine(), "MapCity"));
}
BENCHMARK(BM_RecordingStart)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_EmptyMapFrame(benchmark::State& state) {
    Game g(false);
    for (auto _ : state) g.host->StepFrame();
}
BENCHMARK(BM_EmptyMapFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("a fight's frame recorded / not recorded", "BM_FightRecorded", "BM_FightUnrecorded");
        r.PrintRatio("the recorder's work in a frame / a fight's frame not recorded", "BM_RecorderAlone",
                     "BM_FightUnrecorded");
        r.PrintRatio("starting a recording / a frame of the empty map", "BM_RecordingStart", "BM_EmptyMapFrame");
    });
}
