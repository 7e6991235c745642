// Saving and loading a sandbox world of 100 standing figures, each against writing the same bodies'
// poses and velocities alone as JSON text: what the rest of a saved scene (every reflected field,
// the handles between objects, the damage records) costs on top of the physics state, and what
// loading costs (respawning every figure through the pools and writing the saved state back).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/scenes/WorldSnapshot.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kFigures = 100;
constexpr float kStep = 0.02f;

struct SceneWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;
    bb::Json saved;

    SceneWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(kFigures * 1.2f + 10);
        registry = benchutil::AddRegistry(kFigures);
        benchutil::StandRow(*registry, kFigures, 1.2f);
        engine.RunFrames(30, kStep);
        saved = game::CaptureWorld(*registry);
    }
    std::vector<bb::Rigidbody2D*> Bodies() {
        std::vector<bb::Rigidbody2D*> out;
        engine.ForEachObject([&](bb::GameObject& go) {
            if (auto* rb = go.GetComponent<bb::Rigidbody2D>(); rb && rb->body()) out.push_back(rb);
        });
        return out;
    }
};

SceneWorld& World() {
    static SceneWorld world;
    return world;
}

void BM_SaveScene(benchmark::State& state) {
    SceneWorld& w = World();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = game::CaptureWorld(*w.registry).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond);

// Clearing the world, spawning the figures again and writing their saved state (the frames the
// load takes, with the world stopped).
void BM_LoadScene(benchmark::State& state) {
    SceneWorld& w = World();
    for (auto _ : state) {
        game::BeginRestoreWorld(*w.registry, w.saved);
        w.engine.RunFrames(game::kRestoreFrames, kStep);
        if (game::IsRestoring()) state.SkipWithError("the load did not finish");
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->Iterations(10);

// The bodies' poses and velocities alone, as the same kind of JSON text.
void BM_PosesOnly(benchmark::State& state) {
    SceneWorld& w = World();
    const std::vector<bb::Rigidbody2D*> bodies = w.Bodies();
    size_t bytes = 0;
    for (auto _ : state) {
        bb::Json list = bb::Json::array();
        for (bb::Rigidbody2D* rb : bodies) {
            bb::BodyState s;
            rb->GetState(s);
            list.push_back({s.position.x, s.position.y, s.angle, s.velocity.x, s.velocity.y, s.angularVelocity});
        }
        const std::string text = list.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PosesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("saving a scene of 100 figures / writing their bodies' poses alone", "BM_SaveScene",
                     "BM_PosesOnly");
        r.PrintRatio("loading a scene of 100 figures / writing their bodies' poses alone", "BM_LoadScene",
                     "BM_PosesOnly");
    });
}
