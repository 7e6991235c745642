// Cost of piles: 100 figures dropped in 10 columns of 10 onto a floor, stepped for 6 s of game time
// as they land, heap up and settle. The game's step (fixed updates, physics, update) against bare
// Box2D worlds holding copies of the same bodies, fixtures and joints, with and without continuous
// collision; once with living figures (balance on) and once with corpses.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "BenchTypes.h"
#include "RatioReporter.h"
#include "RawWorldCopy.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"

namespace {

// Builds a scene of stacked figures, steps it a fixed number of times under the benchmark timer
// and leaves end-of-run counters beside the time. PileWorld does the setup for both sides:
// GamePile steps its engine, while RawPile only copies its physics world and steps the copy
// through Box2D. Building, reporting and teardown happen with the timer paused, so the time covers
// the step loop. main then turns the collected times into per-step costs and game-to-raw ratios,
// finding each by its benchmark's name.
constexpr int kColumns = 10;
constexpr int kPerColumn = 10;
constexpr float kStep = 0.02f;
constexpr int kSteps = 300;  // 6 s: the last figures land after about 2 s

void RegisterTypes() { benchutil::RegisterGameTypes(); }

// A floor and 10 columns of figures stacked 2 m apart, the lowest standing on the floor.
struct PileWorld {
    // Declared before physics, which takes a reference to it: members are built in this order and
    // destroyed in reverse, so the engine outlives the physics world.
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};

    explicit PileWorld(bool dead) {
        RegisterTypes();
        bb::GameObject* floor = bb::GameObject::Create("Floor");
        floor->layer = 6;
        // Centred half a unit down with a height of 1, the floor has its top at y = 0 and runs
        // from x = -30 to 30, far past the outermost columns.
        floor->transform().SetPosition(bb::Vec2{0, -0.5f});
        floor->AddComponent<bb::BoxCollider2D>()->SetSize({60, 1});
        const bb::Template* human = bb::TemplateLibrary::Instance().Find("Figures/Human");
        if (!human) throw std::runtime_error("no Figures/Human template");
        for (int c = 0; c < kColumns; ++c)
            for (int k = 0; k < kPerColumn; ++k) {
                // Each figure sits 0.1 further right than the one below, so columns lean and
                // topple instead of balancing. Column 0 starts at x = (0 - 5) * 1.5 = -7.5; the
                // top figure of column 9 is at x = 6 + 0.9 = 6.9, y = 1.12 + 18 = 19.12.
                bb::Vec3 at{(c - kColumns / 2) * 1.5f + 0.1f * k, 1.12f + 2.0f * k, 0};
                bb::GameObject* go = game::Spawn(human, at);
                auto* unit = go->GetComponent<game::Unit>();
                unit->InitAwake("Human");
                if (dead) unit->UpdateHp(-1);
            }
        // RawPile copies the physics world straight after construction, so this frame has to run
        // here. It also falls outside the timing for both sides.
        engine.Frame(kStep);  // bodies, fixtures and joints exist
    }
    // Adds the comparison's bool as 0 or 1. Static and kinematic bodies are left out, awake or
    // not.
    int AwakeBodies() const {
        int n = 0;
        for (const b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext())
            n += b->GetType() == b2_dynamicBody && b->IsAwake();
        return n;
    }
};

// Reads the world as it stands after the last step, so call it before the world is released and
// with the timer paused, since it walks all bodies and contacts.
void Report(benchmark::State& state, const b2World& world, int awake) {
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["fixtures/body"] = [&] {
        int n = 0;
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        // An average over every body, the floor included; the cast keeps the fraction that integer
        // division would drop.
        return static_cast<double>(n) / world.GetBodyCount();
    }();
    // Box2D keeps a contact once the enlarged bounding boxes of two fixtures overlap, so this is
    // at least as large as the touching count below.
    state.counters["pairs"] = world.GetContactCount();
    int touching = 0;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["touching"] = touching;
    state.counters["awake_at_end"] = awake;
}

// `walkEveryContact`: Box2D walks every contact where its 2.4.1 release does (the island flags
// before the solve, the continuous step's search for each impact): the same results, for
// comparing the cost.
void GamePile(benchmark::State& state, bool dead, bool walkEveryContact = false) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<PileWorld>(dead);
        w->physics.world().SetWalkEveryContact(walkEveryContact);
        int continuous = 0;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            w->engine.Frame(kStep);
            // Counts the frames after which the physics world reports its last step as continuous,
            // showing which raw variant the game run is closer to.
            continuous += w->physics.lastStepContinuous();
        }
        state.PauseTiming();
        Report(state, w->physics.world(), w->AwakeBodies());
        state.counters["continuous_steps"] = continuous;
        // Released while the timer is paused; left to the end of the scope, the teardown would be
        // timed.
        w.reset();
        state.ResumeTiming();
    }
}

void RawPile(benchmark::State& state, bool dead, bool continuous) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<PileWorld>(dead);
        auto raw = std::make_unique<benchutil::RawWorldCopy>(game->physics, kStep, continuous);
        // The copy is stepped alone from here on, and the game world's teardown stays out of the
        // time.
        game.reset();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) raw->world.Step(kStep, 8, 3);
        state.PauseTiming();
        Report(state, raw->world, raw->AwakeBodies());
        raw.reset();
        state.ResumeTiming();
    }
}

void BM_GamePileLiving(benchmark::State& s) { GamePile(s, false); }
void BM_GamePileLivingEveryContactWalked(benchmark::State& s) { GamePile(s, false, true); }
void BM_RawPileLivingContinuous(benchmark::State& s) { RawPile(s, false, true); }
void BM_RawPileLivingDiscrete(benchmark::State& s) { RawPile(s, false, false); }
void BM_GamePileDead(benchmark::State& s) { GamePile(s, true); }
void BM_RawPileDeadContinuous(benchmark::State& s) { RawPile(s, true, true); }
void BM_RawPileDeadDiscrete(benchmark::State& s) { RawPile(s, true, false); }
// One iteration is a whole run of kSteps steps from a freshly built pile, so the reported time is
// for the run, not for a step.
BENCHMARK(BM_GamePileLiving)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GamePileLivingEveryContactWalked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawPileLivingContinuous)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawPileLivingDiscrete)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GamePileDead)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawPileDeadContinuous)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawPileDeadDiscrete)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        std::printf("each run: %d figures in %d columns, %d steps of %.0f ms\n", kColumns * kPerColumn, kColumns,
                    kSteps, kStep * 1000);
        // A benchmark missing from the results, for example one filtered out on the command line,
        // prints no line. The time is divided by the 300 steps: a run of 3000 ms prints 10.00 ms.
        if (auto t = r.times.find("BM_GamePileLiving"); t != r.times.end())
            std::printf("game pile step, living figures: %.2f ms (goal <= 20)\n", t->second / kSteps);
        if (auto t = r.times.find("BM_GamePileDead"); t != r.times.end())
            std::printf("game pile step, corpses: %.2f ms\n", t->second / kSteps);
        r.PrintRatio("game pile / raw Box2D pile without continuous collision, living (goal <= 3)", "BM_GamePileLiving",
                     "BM_RawPileLivingDiscrete");
        r.PrintRatio("game pile / raw Box2D pile with continuous collision, living", "BM_GamePileLiving",
                     "BM_RawPileLivingContinuous");
        r.PrintRatio("game pile / the same with every contact walked as Box2D 2.4.1 does, living", "BM_GamePileLiving",
                     "BM_GamePileLivingEveryContactWalked");
        r.PrintRatio("game pile / raw Box2D pile without continuous collision, corpses", "BM_GamePileDead",
                     "BM_RawPileDeadDiscrete");
        r.PrintRatio("game pile / raw Box2D pile with continuous collision, corpses", "BM_GamePileDead",
                     "BM_RawPileDeadContinuous");
    });
}
