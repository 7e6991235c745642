#include "game/replay/ReplayCheckpoint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/screens/ScreenMain.h"
#include "game/util/GameRandom.h"
#include "game/util/Guid.h"

namespace game {

namespace {

void Reseed(uint32_t seed) {
    SeedGameRandom(seed);
    SeedGuids(0x9E3779B97F4A7C15ull ^ seed);
}

}  // namespace

ReplayStart TakeReplayStart(bb::Engine& engine, const std::string& map) {
    ReplayStart start;
    start.map = map;
    // Drawn from the world's own chances: a game run is as random as they are, and a run that
    // seeded them (a test, a script) meets the same chances on every map entry.
    start.seed = GameRandom()();
    start.clock = engine.time();
    start.fixedAccumulator = engine.fixedAccumulator();
    if (ScreenMain* screen = ScreenMain::Instance()) start.zoomed = screen->isZoom;
    bb::PhysicsWorld* physics = bb::PhysicsWorld::Of(engine);
    if (physics) start.collisionGroup = physics->nextCollisionGroup();
    Reseed(start.seed);
    if (physics) physics->Restart();
    return start;
}

void ApplyReplayStart(bb::Engine& engine, const ReplayStart& start) {
    engine.time() = start.clock;
    engine.SetFixedAccumulator(start.fixedAccumulator);
    Reseed(start.seed);
    if (ScreenMain* screen = ScreenMain::Instance()) screen->isZoom = start.zoomed;
    if (bb::PhysicsWorld* physics = bb::PhysicsWorld::Of(engine)) {
        physics->SetNextCollisionGroup(start.collisionGroup);
        physics->Restart();
    }
}

}  // namespace game
