// A cluster bomb going off among 50 standing figures: three seconds of the world from the burst
// (the shell pieces, six sub-bombs falling and blowing up one by one) against the same three
// seconds of the crowd with no bomb, and one sub-bomb's blast against one plain step of the crowd.
// Every iteration starts from a fresh crowd, built outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/figures/Unit.h"
#include "game/items/ItemController.h"
#include "game/items/effects/BombFuse.h"
#include "game/items/effects/Explosion.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kFigures = 50;
constexpr float kStep = 0.02f;
constexpr int kFrames = 150;  // three seconds: every sub-bomb has gone off

struct Crowd {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;

    Crowd() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(kFigures * 0.6f + 10);
        registry = benchutil::AddRegistry(kFigures);
        // Close ranks: the middle dozen stand within the sub-bombs' reach.
        benchutil::StandRow(*registry, kFigures, 0.35f);
        engine.RunFrames(30, kStep);
    }
    game::BombFuse* ClusterBomb() {
        game::ItemController* bomb = registry->SpamItem("ClusterBomb", {0, 0.3f, 0}).MainScript.Get();
        if (!bomb) throw std::runtime_error("no ClusterBomb template");
        engine.RunFrames(10, kStep);
        return bomb->GetComponent<game::BombFuse>();
    }
};

void BM_CrowdThreeSeconds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        state.ResumeTiming();
        crowd->engine.RunFrames(kFrames, kStep);
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdThreeSeconds)->Iterations(5)->Unit(benchmark::kMillisecond);

float CrowdHp(const Crowd& c) {
    float hp = 0;
    for (const bb::Ref<game::Unit>& u : c.registry->units)
        if (u) hp += u->currentHp;
    return hp;
}

void BM_ClusterBombThreeSeconds(benchmark::State& state) {
    float lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        game::BombFuse* fuse = crowd->ClusterBomb();
        state.ResumeTiming();
        const float before = CrowdHp(*crowd);
        fuse->Explode();
        crowd->engine.RunFrames(kFrames, kStep);
        state.PauseTiming();
        lost += before - CrowdHp(*crowd);
        crowd.reset();
        state.ResumeTiming();
    }
    state.counters["hpLostPerBomb"] = lost / static_cast<float>(state.iterations());
}
BENCHMARK(BM_ClusterBombThreeSeconds)->Iterations(5)->Unit(benchmark::kMillisecond);

// One sub-bomb's blast in the middle of the crowd (as it lands), against one step of the crowd.
struct BlastCrowd : Crowd {
    game::Explosion* blast = nullptr;
    BlastCrowd() {
        bb::GameObject* bomb = bb::GameObject::Create("SubBomb");
        bomb->transform().SetPosition(bb::Vec2{0, 0.1f});
        blast = bomb->AddComponent<game::Explosion>();
        blast->range = 1.3f;  // the sub-bomb's reach
        blast->Power = 0;     // the same crowd every iteration
        blast->Dmg = 0;
        blast->isShowFX = false;
    }
};

BlastCrowd& Blast() {
    static BlastCrowd world;
    return world;
}

void BM_SubBombBlast(benchmark::State& state) {
    BlastCrowd& w = Blast();
    for (auto _ : state) w.blast->Use();
}
BENCHMARK(BM_SubBombBlast);

void BM_CrowdOneStep(benchmark::State& state) {
    BlastCrowd& w = Blast();
    for (auto _ : state) w.engine.RunFrames(1, kStep);
}
BENCHMARK(BM_CrowdOneStep);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("3 s of 50 figures with a cluster bomb going off / without", "BM_ClusterBombThreeSeconds",
                     "BM_CrowdThreeSeconds");
        r.PrintRatio("one sub-bomb blast / one step of 50 standing figures", "BM_SubBombBlast", "BM_CrowdOneStep");
    });
}
