// Look-ups of the world registry with 100 figures in the world, each against a plain loop over the
// same data: SearchBodyParts (a body part by its id, hits and misses as contacts ask) against
// walking every figure's parts, and GetNearestEnemy (figure centre, team rule, tie rule) against a
// loop over a bare array of the figures' positions and teams.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kFigures = 100;
constexpr float kStep = 0.02f;

struct RegistryWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;
    std::vector<std::string> ids;  // every part's id, then as many ids that are no part

    RegistryWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(kFigures * 1.2f + 10);
        registry = benchutil::AddRegistry(kFigures);
        benchutil::StandRow(*registry, kFigures, 1.2f);
        engine.RunFrames(30, kStep);
        for (const bb::Ref<game::Unit>& u : registry->units) u->SetTeamID(1 + u->GetInstanceID() % 3);
        for (const bb::Ref<game::Unit>& u : registry->units)
            for (const bb::Ref<game::BodyParts>& p : u->BodyParts()) ids.push_back(p->BodyPartsID());
        // Contacts also ask about objects that are no body part (floor, items, crates).
        const size_t parts = ids.size();
        for (size_t i = 0; i < parts; ++i) ids.push_back(std::to_string(1000000 + i));
    }
};

RegistryWorld& World() {
    static RegistryWorld world;
    return world;
}

void BM_SearchBodyParts(benchmark::State& state) {
    RegistryWorld& w = World();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.registry->SearchBodyParts(w.ids[i], true));
        i = (i + 1) % w.ids.size();
    }
}
BENCHMARK(BM_SearchBodyParts);

// Every figure in order, the first whose part list holds the id.
void BM_SearchBodyPartsPlainLoop(benchmark::State& state) {
    RegistryWorld& w = World();
    size_t i = 0;
    for (auto _ : state) {
        game::BodyParts* found = nullptr;
        for (const bb::Ref<game::Unit>& ref : w.registry->units) {
            game::Unit* u = ref.Get();
            if (!u || u->isDeath) continue;
            if ((found = u->GetBodyParts(w.ids[i]))) break;
        }
        benchmark::DoNotOptimize(found);
        i = (i + 1) % w.ids.size();
    }
}
BENCHMARK(BM_SearchBodyPartsPlainLoop);

void BM_GetNearestEnemy(benchmark::State& state) {
    RegistryWorld& w = World();
    size_t i = 0;
    const std::vector<bb::Ref<game::Unit>> none;
    for (auto _ : state) {
        float dis = 0;
        benchmark::DoNotOptimize(w.registry->GetNearestEnemy(w.registry->units[i].Get(), dis, true, none));
        i = (i + 1) % w.registry->units.size();
    }
}
BENCHMARK(BM_GetNearestEnemy);

// The least any nearest search can do: one pass over a bare array of positions and teams.
void BM_GetNearestEnemyPlainLoop(benchmark::State& state) {
    RegistryWorld& w = World();
    struct Entry {
        bb::Vec2 pos;
        int team;
        bool dead;
    };
    std::vector<Entry> entries;
    for (const bb::Ref<game::Unit>& u : w.registry->units)
        entries.push_back({u->PosMain(), u->teamID, u->isDeath});
    size_t i = 0;
    for (auto _ : state) {
        const Entry& centre = entries[i];
        float best = std::numeric_limits<float>::max();
        int kept = -1;
        for (size_t j = 0; j < entries.size(); ++j) {
            const Entry& e = entries[j];
            if (j == i || e.dead || (centre.team != 0 && e.team == centre.team)) continue;
            const float d = bb::Vec2::Distance(centre.pos, e.pos);
            if (d <= best) best = d, kept = static_cast<int>(j);
        }
        benchmark::DoNotOptimize(kept);
        i = (i + 1) % entries.size();
    }
}
BENCHMARK(BM_GetNearestEnemyPlainLoop);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("SearchBodyParts / plain loop over the figures' parts, 100 figures",
                     "BM_SearchBodyParts", "BM_SearchBodyPartsPlainLoop");
        r.PrintRatio("GetNearestEnemy / plain loop over a bare array, 100 figures", "BM_GetNearestEnemy",
                     "BM_GetNearestEnemyPlainLoop");
    });
}
