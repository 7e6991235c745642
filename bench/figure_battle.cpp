// Scale: N figures of two teams on the battle map for 30 s of game time, thrown against each other
// and into piles by an explosion every 1.5 s (the same explosions in both worlds). Reports steps
// per second of real time for the game's step (fixed updates, physics, update) and for a bare
// Box2D world holding copies of the same bodies, fixtures and joints, and the largest N that ran
// in real time (50 steps a second).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "BenchTypes.h"
#include "RatioReporter.h"
#include "RawWorldCopy.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSteps = 1500;          // 30 s
constexpr int kExplosionEvery = 75;   // 1.5 s
constexpr float kExplosionRadius = 4;
constexpr float kExplosionImpulse = 6;

void RegisterTypes() { benchutil::RegisterGameTypes(); }

// Where the n-th explosion goes off: the same sequence in both worlds.
struct Explosions {
    std::mt19937 random{1234};
    bb::Vec2 Next() {
        std::uniform_real_distribution<float> x(-10, 10);
        return {x(random), 0.3f};
    }
};

// The battle map with two teams facing each other, rows of 13 a side stacked 2.2 m apart.
struct BattleWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};

    explicit BattleWorld(int figures) {
        RegisterTypes();
        bb::InstallSceneLoader(engine);
        if (!engine.LoadSceneNow("MapBattle")) throw std::runtime_error("no MapBattle scene");
        const bb::Template* human = bb::TemplateLibrary::Instance().Find("Figures/Human");
        if (!human) throw std::runtime_error("no Figures/Human template");
        for (int i = 0; i < figures; ++i) {
            int team = i % 2, k = i / 2;
            float x = (1.0f + (k % 13)) * (team ? 1.0f : -1.0f);
            bb::GameObject* go = game::Spawn(human, bb::Vec3{x, 1.12f + 2.2f * (k / 13), 0});
            auto* unit = go->GetComponent<game::Unit>();
            unit->InitAwake("Human");
            unit->SetTeamID(team + 1);
            if (team == 0) unit->FirstFlip();
        }
        engine.Frame(kStep);  // bodies, fixtures and joints exist
    }
    void Explode(bb::Vec2 center) {
        for (bb::Rigidbody2D* rb : physics.bodies())
            if ((rb->position() - center).Length() < kExplosionRadius && !rb->isKinematic())
                game::AddExplosionForce(rb, kExplosionImpulse, center, 1, bb::ForceMode2D::Impulse);
    }
};

// The same push on a bare body (what AddExplosionForce does).
void ExplodeRaw(b2World& world, bb::Vec2 center) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        bb::Vec2 v{b->GetPosition().x - center.x, b->GetPosition().y - center.y};
        float d = v.Length();
        if (d >= kExplosionRadius) continue;
        bb::Vec2 dir = bb::Vec2{v.x, v.y + 1}.Normalized();
        float s = kExplosionImpulse * std::min(d, 1.0f);
        b->ApplyLinearImpulseToCenter(b2Vec2(dir.x * s, dir.y * s), true);
    }
}

void BM_GameBattle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BattleWorld>(static_cast<int>(state.range(0)));
        Explosions explosions;
        int continuous = 0;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            if (i % kExplosionEvery == 0) w->Explode(explosions.Next());
            w->engine.Frame(kStep);
            continuous += w->physics.lastStepContinuous();
        }
        state.PauseTiming();
        state.counters["bodies"] = static_cast<double>(w->physics.bodies().size());
        state.counters["continuous_steps"] = continuous;
        w.reset();
        state.ResumeTiming();
    }
}

void BM_RawBattle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BattleWorld>(static_cast<int>(state.range(0)));
        auto raw = std::make_unique<benchutil::RawWorldCopy>(game->physics, kStep, true);
        game.reset();
        Explosions explosions;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            if (i % kExplosionEvery == 0) ExplodeRaw(raw->world, explosions.Next());
            raw->world.Step(kStep, 8, 3);
        }
        state.PauseTiming();
        state.counters["bodies"] = raw->world.GetBodyCount();
        raw.reset();
        state.ResumeTiming();
    }
}

const int kCounts[] = {100, 200, 300, 400};
BENCHMARK(BM_GameBattle)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawBattle)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        int largest = 0;
        for (int n : kCounts) {
            auto game = r.timesByFullName.find("BM_GameBattle/" + std::to_string(n) + "/iterations:1");
            auto raw = r.timesByFullName.find("BM_RawBattle/" + std::to_string(n) + "/iterations:1");
            if (game == r.timesByFullName.end()) continue;
            double gameSteps = kSteps / (game->second / 1000.0);  // times are in milliseconds
            std::printf("%d figures: game %.0f steps/s of real time", n, gameSteps);
            if (raw != r.timesByFullName.end())
                std::printf(", raw Box2D %.0f steps/s, ratio game / raw %.2f", kSteps / (raw->second / 1000.0),
                            game->second / raw->second);
            std::printf("\n");
            if (gameSteps >= 1 / kStep) largest = n;
        }
        std::printf("largest N run in real time (>= %.0f steps/s): %d (goal >= 300)\n", 1 / kStep, largest);
    });
}
