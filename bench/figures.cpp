// Cost of figures: the game's whole step (fixed updates, physics, update, late update; no drawing)
// with N idle standing figures, against a bare Box2D world holding copies of the same bodies, shapes
// and joints that holds its figures up the same way the game does; and the heap one figure costs,
// idle and after a volley of hits. Twice: with a camera that sees every figure (they sway as they
// idle, and stay awake), and with none (they stood long enough to rest: sway paused, bodies asleep).
//
// How the raw side stands like the game: every part with a balance is turned, each step, exactly as
// the balance turns it (the same target and strength, read from the game's figure at copy time), by
// the same means the game's MoveRotation uses: the angular velocity that reaches the target in one
// step is set before the step and the body's own angular velocity is put back after it; a sleeping
// part already at its angle is left asleep, as the game leaves it, and so is any sleeping part of a
// resting figure. Nothing has a fixed rotation that the game does not fix, and continuous
// collision is on exactly when the game's last step had it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchTypes.h"
#include "RatioReporter.h"
#include "RawBalances.h"
#include "RawWorldCopy.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCounts[] = {50, 100, 200, 400, 800};

void RegisterTypes() { benchutil::RegisterGameTypes(); }

const bb::Template& Human() {
    const bb::Template* human = bb::TemplateLibrary::Instance().Find("Figures/Human");
    if (!human) throw std::runtime_error("no Figures/Human template");
    return *human;
}

bb::GameObject* SpawnFigure(float x) {
    bb::GameObject* go = game::Spawn(&Human(), bb::Vec3{x, 1.12f, 0});
    go->GetComponent<game::Unit>()->InitAwake("Human");
    return go;
}

// A floor and a row of figures that stood up and settled. In view, a camera sees the whole row:
// the figures sway as they idle. Out of view, they stood long enough to rest (sway paused, bodies
// asleep), as idle figures off screen do.
struct FigureWorld {
    int count;
    bool inView;
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    std::vector<game::Unit*> units;

    FigureWorld(int n, bool seen) : count(n), inView(seen) {
        RegisterTypes();
        const float width = count * 1.2f + 10;
        bb::GameObject* floor = bb::GameObject::Create("Floor");
        floor->layer = 6;
        floor->transform().SetPosition(bb::Vec2{0, -0.5f});
        floor->AddComponent<bb::BoxCollider2D>()->SetSize({width, 1});
        if (inView) {
            bb::GameObject* eye = bb::GameObject::Create("Camera");
            eye->transform().SetPosition(bb::Vec3{0, 1, -10});
            auto* camera = eye->AddComponent<bb::Camera>();
            camera->orthographicSize = 5;
            camera->SetAspect(width / 10);
        }
        for (int i = 0; i < count; ++i)
            units.push_back(SpawnFigure((i - count / 2) * 1.2f)->GetComponent<game::Unit>());
        // Land, initialise the meshes, settle; out of view long enough to rest and sleep.
        engine.RunFrames(inView ? 60 : 200, kStep);
    }
    int Resting() const {
        int n = 0;
        for (const game::Unit* unit : units) n += unit->IsResting();
        return n;
    }
};

// A bare Box2D world with a copy of every body, fixture and joint of the game's world (continuous
// collision as the game's last step had it), and the game's balances as plain per-step turns.
struct RawWorld {
    benchutil::RawWorldCopy copy;
    benchutil::RawBalances balances;
    b2World& world = copy.world;

    explicit RawWorld(bb::PhysicsWorld& game)
        : copy(game, kStep, game.lastStepContinuous(), /*holdUpright=*/false), balances(game, copy.copies, kStep) {}
    void Step() { balances.Step(world, 8, 3); }
};

// One world at a time: the game world of the count and view asked for and its raw copy.
struct Worlds {
    std::unique_ptr<RawWorld> raw;
    std::unique_ptr<FigureWorld> game;
};
Worlds worlds;  // released before the program ends, while the libraries they use still exist
Worlds& WorldsFor(int count, bool inView) {
    if (!worlds.game || worlds.game->count != count || worlds.game->inView != inView) {
        worlds.raw.reset();
        worlds.game.reset();
        worlds.game = std::make_unique<FigureWorld>(count, inView);
        worlds.raw = std::make_unique<RawWorld>(worlds.game->physics);
        for (int i = 0; i < 60; ++i) worlds.raw->Step();
    }
    return worlds;
}

// Argument 0: figures; argument 1: 1 when a camera sees them all.
void BM_GameStep(benchmark::State& state) {
    Worlds& w = WorldsFor(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) w.game->engine.Frame(kStep);
    state.counters["bodies"] = static_cast<double>(w.game->physics.bodies().size());
    state.counters["contacts"] = w.game->physics.touchingContactCount();
    state.counters["components"] = static_cast<double>(w.game->engine.componentCount());
    int awake = 0;
    for (bb::Rigidbody2D* rb : w.game->physics.bodies()) awake += rb->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
    state.counters["resting"] = w.game->Resting();
}

void BM_RawBox2DStep(benchmark::State& state) {
    Worlds& w = WorldsFor(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) w.raw->Step();
    int touching = 0;
    for (b2Contact* c = w.raw->world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["bodies"] = w.raw->world.GetBodyCount();
    state.counters["contacts"] = touching;
    state.counters["balanced"] = static_cast<double>(w.raw->balances.size());
    int awake = 0;
    for (const b2Body* b = w.raw->world.GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
}

// Heap bytes in use (malloc's own count: exact, unlike the resident set), with the large blocks
// malloc maps on their own (tables of tens of thousands of entries), which its arena count leaves out.
size_t HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Heap that N spawned figures add over the same world with none, per figure: idle, then after a
// volley that cuts a hole in every part of every figure. Counted at two sizes of crowd, since tables
// that grow by doubling (handles, engine lists, Box2D's pools) cost a figure more or less depending
// on where the count falls.
struct FigureHeap {
    double idle, hit;  // bytes per figure
};
FigureHeap MeasureFigureHeap(int count) {
    RegisterTypes();
    bb::Engine engine;
    bb::PhysicsWorld physics(engine);
    SpawnFigure(0);  // templates, pictures and clips are loaded before the reading starts
    engine.RunFrames(3, kStep);
    const size_t before = HeapBytes();
    std::vector<bb::GameObject*> figures;
    for (int i = 0; i < count; ++i) figures.push_back(SpawnFigure((i + 1) * 1.2f));
    engine.RunFrames(3, kStep);  // meshes built
    const size_t idle = HeapBytes();
    for (bb::GameObject* go : figures) {
        for (const bb::Ref<game::BodyParts>& ref : go->GetComponent<game::Unit>()->BodyParts()) {
            game::BodyParts* part = ref.Get();
            if (!part || !part->meshBreak) continue;
            part->meshBreak->MakeAHole(part->transform().position().xy(), 4);
        }
    }
    engine.RunFrames(3, kStep);
    const size_t hit = HeapBytes();
    auto perFigure = [&](size_t after) { return (static_cast<double>(after) - static_cast<double>(before)) / count; };
    return {perFigure(idle), perFigure(hit)};
}

void BM_FigureHeap(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FigureHeap heap{};
    for (auto _ : state) heap = MeasureFigureHeap(count);
    state.counters["idle_bytes_per_figure"] = heap.idle;
    state.counters["hit_bytes_per_figure"] = heap.hit;
    std::printf("heap per figure, %d figures: %.1f KB idle (goal <= 64), %.1f KB after a hole in every part\n",
                count, heap.idle / 1024, heap.hit / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    // Memory first, in a world of its own, before the benchmark worlds exist.
    benchmark::RegisterBenchmark("BM_FigureHeap", BM_FigureHeap)
        ->Arg(100)
        ->Arg(400)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // Game and raw side by side for each count, so one world of each count is built once: first
    // figures in view (swaying, awake), then figures out of view (resting, asleep).
    const char* views[] = {"", "Resting"};
    for (int seen = 1; seen >= 0; --seen)
        for (int n : kCounts) {
            const std::string suffix = std::string(views[1 - seen]) + "_" + std::to_string(n);
            benchmark::RegisterBenchmark(("BM_GameStep" + suffix).c_str(), BM_GameStep)
                ->Args({n, seen})
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_RawBox2DStep" + suffix).c_str(), BM_RawBox2DStep)
                ->Args({n, seen})
                ->Unit(benchmark::kMillisecond);
        }
    const int result = benchutil::RunWithRatios(argc, argv, [&](const benchutil::RatioReporter& r) {
        for (int seen = 1; seen >= 0; --seen)
            for (int n : kCounts) {
                const std::string suffix = std::string(views[1 - seen]) + "_" + std::to_string(n);
                const std::string game = "BM_GameStep" + suffix;
                const std::string raw = "BM_RawBox2DStep" + suffix;
                const std::string what = "game step / raw Box2D step, " + std::to_string(n) +
                                         (seen ? " standing figures in view" : " resting figures out of view") +
                                         " (goal <= 1.25)";
                r.PrintRatio(what.c_str(), game.c_str(), raw.c_str());
                if (auto t = r.times.find(game); t != r.times.end())
                    std::printf("game step per figure, %d figures%s: %.2f us\n", n, seen ? "" : " resting",
                                t->second * 1000.0 / n);
            }
    });
    worlds.raw.reset();
    worlds.game.reset();
    return result;
}
