// A sandbox of 50 armed figures of two teams fighting on their own, each holding one of the
// shipped weapons (pistols, rifles, the minigun, flamethrowers, staffs, throwing knives, swords):
// the game's frame (updates, shots, casts, bullets, blows and physics) against a bare Box2D world
// stepping copies of the same bodies, fixtures and joints. The figures cannot die (their hit points
// are out of reach), so the fight stays a fight.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "RawWorldCopy.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/items/ItemController.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kFigures = 50;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kEndless = 1e9f;
const char* const kWeapons[] = {"Glock", "AK47", "Minigun", "Flamethrower", "FireStaff", "ThrowingKnife", "Sword"};

struct ArmedWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;

    ArmedWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(kFigures * 1.6f + 10);
        registry = benchutil::AddRegistry(kFigures);
        // Neighbours are enemies; each holds its weapon from the start.
        std::vector<std::pair<game::Unit*, game::ItemController*>> armed;
        for (int i = 0; i < kFigures; ++i) {
            const bool right = i % 2;
            const float x = (i / 2 - kFigures / 4) * 1.6f + (right ? 0.8f : 0);
            game::Unit* u = registry->SpamUnit("Human", bb::Vec3{x, 1.12f, 0}).MainScript.Get();
            game::ItemController* item =
                registry->SpamItem(kWeapons[(i / 2) % std::size(kWeapons)], bb::Vec3{x + 0.4f, 0.5f, 0}).MainScript.Get();
            if (!u || !item) throw std::runtime_error("no Human or weapon template");
            u->InitAwake("Human");
            if (right) u->FirstFlip();
            armed.emplace_back(u, item);
        }
        engine.RunFrames(30, kFrame);
        int i = 0;
        for (auto [u, item] : armed) {
            u->SetTeamID(1 + i++ % 2);
            u->MaxHp = u->currentHp = kEndless;
            u->SetItemInHand(item);
        }
        engine.RunFrames(10, kFrame);
    }

    int Armed() const {
        int armed = 0;
        for (const bb::Ref<game::Unit>& u : registry->units) armed += !u->AllItemInHand().empty();
        return armed;
    }
    void StartFighting() {
        for (const bb::Ref<game::Unit>& u : registry->units)
            if (game::ActivityUnit* a = u->ActivityUnit(); a && !a->ReadyFight) a->StartAutoAtk();
        engine.RunFrames(60, kFrame);  // walked up, shooting and striking
    }
};

ArmedWorld& World() {
    static ArmedWorld world;
    return world;
}

// One frame of the game: 1/60 s of game time (its fixed physics steps of 0.02 s included).
void BM_GameArmedFight(benchmark::State& state) {
    ArmedWorld& w = World();
    static bool started = false;
    if (!started) {
        started = true;
        w.StartFighting();
    }
    for (auto _ : state) w.engine.RunFrames(1, kFrame);
    state.counters["armed"] = w.Armed();
    state.counters["bodies"] = static_cast<double>(w.physics.bodies().size());
}
BENCHMARK(BM_GameArmedFight);

// The same bodies, fixtures and joints in a bare Box2D world, stepped by the same 1/60 s.
void BM_RawArmedFight(benchmark::State& state) {
    ArmedWorld& w = World();
    auto raw = std::make_unique<benchutil::RawWorldCopy>(w.physics, kStep, true);
    for (auto _ : state) raw->world.Step(kFrame, 8, 3);
    state.counters["bodies"] = raw->world.GetBodyCount();
}
BENCHMARK(BM_RawArmedFight);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("frame of 50 armed figures fighting / bare Box2D step of the same bodies",
                     "BM_GameArmedFight", "BM_RawArmedFight");
    });
}
