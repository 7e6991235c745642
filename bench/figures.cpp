// Cost of figures: the game's world step with 100 idle standing figures against a bare Box2D world
// holding copies of the same bodies, shapes and joints, and the memory one spawned figure costs.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTypes.h"
#include "game/figures/Balance.h"
#include "game/figures/FigureTypes.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/ScreenTypes.h"

namespace {

constexpr int kFigures = 100;
constexpr float kStep = 0.02f;

void RegisterTypes() {
    bb::RegisterCoreTypes();
    bb::RegisterPhysicsTypes();
    bb::RegisterRenderTypes();
    game::RegisterPoolTypes();
    game::RegisterSaveTypes();
    game::RegisterResourceTypes();
    game::RegisterScreenTypes();
    game::RegisterFigureTypes();
}

// Peak resident set of the process in bytes (VmHWM), 0 when it cannot be read.
long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    return 0;
}

// Resets the peak so the next reading measures from now on (Linux 4.0+); false when it cannot.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

// A floor and a row of figures that stood up and settled.
struct FigureWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};

    explicit FigureWorld(int count) {
        RegisterTypes();
        bb::GameObject* floor = bb::GameObject::Create("Floor");
        floor->layer = 6;
        floor->transform().SetPosition(bb::Vec2{0, -0.5f});
        floor->AddComponent<bb::BoxCollider2D>()->SetSize({count * 1.2f + 10, 1});
        Spawn(count);
        engine.RunFrames(60, kStep);  // land, initialise the meshes, settle
    }
    void Spawn(int count) {
        const bb::Template* human = bb::TemplateLibrary::Instance().Find("Figures/Human");
        if (!human) throw std::runtime_error("no Figures/Human template");
        for (int i = 0; i < count; ++i) {
            bb::GameObject* go = game::Spawn(human, bb::Vec3{(i - count / 2) * 1.2f, 1.12f, 0});
            go->GetComponent<game::Unit>()->InitAwake("Human");
        }
    }
};

FigureWorld& Game() {
    static FigureWorld world(kFigures);
    return world;
}

// A bare Box2D world with a copy of every body, fixture and joint of the game's world. Parts that
// the game keeps upright with a balance get a fixed rotation, which is what the balance amounts to
// for an idle figure, so both worlds hold the same standing figures.
struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};

    explicit RawWorld(bb::PhysicsWorld& game) {
        std::map<const b2Body*, b2Body*> copies;
        std::map<const b2Body*, bool> upright;
        // The game filters contacts in a callback; bare Box2D gets the same figure groups as
        // negative group indices (never touch each other).
        std::map<const b2Fixture*, int> groups;
        for (bb::Collider2D* c : game.colliders())
            for (const b2Fixture* f : c->fixtures()) groups[f] = c->effectiveGroup();
        for (bb::Rigidbody2D* rb : game.bodies())
            if (auto* balance = rb->GetComponent<game::Balance>(); balance && balance->force * kStep >= 1)
                upright[rb->body()] = true;
        for (const b2Body* b = game.world().GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.fixedRotation = upright.count(b) > 0;
            def.allowSleep = false;  // the game's balanced parts never sleep either
            b2Body* copy = world.CreateBody(&def);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                if (auto g = groups.find(f); g != groups.end() && g->second != 0)
                    fd.filter.groupIndex = static_cast<int16>(-g->second);
                copy->CreateFixture(&fd);
            }
            if (b->GetType() == b2_dynamicBody) {
                b2MassData mass;
                b->GetMassData(&mass);
                copy->SetMassData(&mass);
            }
            copies[b] = copy;
        }
        for (b2Joint* j = game.world().GetJointList(); j; j = j->GetNext()) {
            if (j->GetType() != e_revoluteJoint) continue;
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = copies.at(r->GetBodyA());
            def.bodyB = copies.at(r->GetBodyB());
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.collideConnected = r->GetCollideConnected();
            world.CreateJoint(&def);
        }
        for (int i = 0; i < 60; ++i) Step();
    }
    void Step() { world.Step(kStep, 8, 3); }
};

void BM_GameWorldStep100Figures(benchmark::State& state) {
    FigureWorld& w = Game();
    for (auto _ : state) w.engine.Frame(kStep);
    state.counters["bodies"] = static_cast<double>(w.physics.bodies().size());
    state.counters["contacts"] = w.physics.touchingContactCount();
}
BENCHMARK(BM_GameWorldStep100Figures)->Unit(benchmark::kMillisecond);

void BM_RawBox2DStep100Figures(benchmark::State& state) {
    static RawWorld raw(Game().physics);
    for (auto _ : state) raw.Step();
    state.counters["bodies"] = raw.world.GetBodyCount();
    state.counters["contacts"] = raw.world.GetContactCount();
}
BENCHMARK(BM_RawBox2DStep100Figures)->Unit(benchmark::kMillisecond);

// Peak resident bytes that 100 spawned figures add over the same world with none, per figure.
void MeasureFigureMemory() {
    RegisterTypes();
    bb::Engine engine;
    bb::PhysicsWorld physics(engine);
    // One figure first, so templates, pictures and clips are loaded before the reading starts.
    {
        const bb::Template* human = bb::TemplateLibrary::Instance().Find("Figures/Human");
        bb::GameObject* go = game::Spawn(human, bb::Vec3{0, 1.12f, 0});
        go->GetComponent<game::Unit>()->InitAwake("Human");
        engine.RunFrames(3, kStep);
    }
    const bool reset = ResetPeak();
    const long before = PeakResidentBytes();
    const bb::Template* human = bb::TemplateLibrary::Instance().Find("Figures/Human");
    for (int i = 0; i < kFigures; ++i) {
        bb::GameObject* go = game::Spawn(human, bb::Vec3{(i + 1) * 1.2f, 1.12f, 0});
        go->GetComponent<game::Unit>()->InitAwake("Human");
    }
    engine.RunFrames(3, kStep);  // meshes built
    const long after = PeakResidentBytes();
    std::printf("peak resident bytes per spawned figure (100 against 0): %.0f%s\n",
                static_cast<double>(after - before) / kFigures, reset ? "" : " (peak not reset: rough)");
}

}  // namespace

int main(int argc, char** argv) {
    // Memory first, in a world of its own, before the benchmark worlds exist.
    MeasureFigureMemory();
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("game world step / raw Box2D step, 100 idle figures", "BM_GameWorldStep100Figures",
                     "BM_RawBox2DStep100Figures");
    });
}
