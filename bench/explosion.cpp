// A blast among 100 figures: the blast's own work per collider in range (push, body part found
// through the registry's SearchBodyParts, damage) against the same blast finding each collider's
// body part with a plain loop over every figure's parts, and the look-ups alone both ways.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/items/effects/Explosion.h"
#include "game/util/PhysicsHelpers.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kFigures = 100;
constexpr float kStep = 0.02f;
constexpr float kRange = 40;  // reaches every figure of the crowd

struct BlastWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;
    game::Explosion* blast = nullptr;

    BlastWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(kFigures * 1.2f + 10);
        registry = benchutil::AddRegistry(kFigures);
        benchutil::StandRow(*registry, kFigures, 0.6f);
        engine.RunFrames(30, kStep);
        // A blast that throws and scratches nobody, so every iteration meets the same crowd.
        bb::GameObject* bomb = bb::GameObject::Create("Blast");
        bomb->transform().SetPosition(bb::Vec2{0, 0.5f});
        blast = bomb->AddComponent<game::Explosion>();
        blast->range = kRange;
        blast->Power = 0;
        blast->Dmg = 0;
        blast->isShowFX = false;
    }
};

BlastWorld& World() {
    static BlastWorld world;
    return world;
}

std::vector<bb::Collider2D*> InRange(const BlastWorld& w) {
    return bb::Physics2D::OverlapCircleAll(w.blast->transform().position().xy(), kRange,
                                           bb::Physics2D::DefaultRaycastLayers);
}

// The body part of a rigid body's object by walking every figure's parts.
game::BodyParts* PlainFind(const BlastWorld& w, const bb::GameObject* owner) {
    for (const bb::Ref<game::Unit>& ref : w.registry->units) {
        game::Unit* u = ref.Get();
        if (!u) continue;
        for (const bb::Ref<game::BodyParts>& p : u->BodyParts())
            if (p && p->gameObject() == owner) return p.Get();
    }
    return nullptr;
}

void BM_Blast(benchmark::State& state) {
    BlastWorld& w = World();
    for (auto _ : state) w.blast->Use();
    state.counters["colliders"] = static_cast<double>(InRange(w).size());
}
BENCHMARK(BM_Blast);

// The same steps, each collider's body part found by the plain loop.
void BM_BlastPlainLoop(benchmark::State& state) {
    BlastWorld& w = World();
    const bb::Vec2 p = w.blast->transform().position().xy();
    for (auto _ : state) {
        for (bb::Collider2D* collider : InRange(w)) {
            bb::Rigidbody2D* body = collider->attachedRigidbody();
            if (!body) continue;
            game::AddExplosionForce(body, 0, p, game::Explosion::kUpwardsModifier, bb::ForceMode2D::Impulse);
            if (game::BodyParts* part = PlainFind(w, body->gameObject()))
                part->TakeDmg(0, {bb::Physics2D::ClosestPoint(p, *collider)}, nullptr, game::MeshMaterial::NONE,
                              0, false);
        }
    }
}
BENCHMARK(BM_BlastPlainLoop);

void BM_BlastLookups(benchmark::State& state) {
    BlastWorld& w = World();
    const std::vector<bb::Collider2D*> found = InRange(w);
    for (auto _ : state)
        for (bb::Collider2D* collider : found) benchmark::DoNotOptimize(game::BodyPartOf(*collider, false));
}
BENCHMARK(BM_BlastLookups);

void BM_BlastLookupsPlainLoop(benchmark::State& state) {
    BlastWorld& w = World();
    const std::vector<bb::Collider2D*> found = InRange(w);
    for (auto _ : state)
        for (bb::Collider2D* collider : found)
            if (bb::Rigidbody2D* body = collider->attachedRigidbody())
                benchmark::DoNotOptimize(PlainFind(w, body->gameObject()));
}
BENCHMARK(BM_BlastLookupsPlainLoop);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("blast through the registry / blast with a plain loop, 100 figures", "BM_Blast",
                     "BM_BlastPlainLoop");
        r.PrintRatio("body part look-ups of a blast: registry / plain loop, 100 figures", "BM_BlastLookups",
                     "BM_BlastLookupsPlainLoop");
    });
}
