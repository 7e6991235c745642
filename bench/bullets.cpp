// Cost of bullets in flight: the game's frame with 100 pooled penetrating bullets flying (each
// sweeping its last step for hits, counting its lifetime, drawing no trail until a frame is drawn),
// re-fired from the pool every 50 frames, against a bare Box2D world stepping 100 bullet-flagged
// bodies with the same sensor circles and speeds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/weapons/ProjectileTrigger.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"
#include "game/world/BattleManager.h"

namespace {

constexpr int kBullets = 100;
constexpr int kRefire = 50;  // frames between two volleys
constexpr float kStep = 0.02f;
constexpr float kSpeed = 60;  // what the pistol gives its round

bb::Vec2 Start(int i) {
    return {-20.0f + (i % 10) * 0.3f, 2.0f + (i / 10) * 0.4f};
}

struct BulletWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    const bb::Template* bullet = nullptr;
    std::vector<bb::GameObject*> live;
    int frame = 0;

    BulletWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(200);
        bb::GameObject::Create("BattleManager")->AddComponent<game::BattleManager>();
        bullet = bb::TemplateLibrary::Instance().Find("Projectiles/Bullet9mm");
        if (!bullet) throw std::runtime_error("no bullet template");
        Volley();
        engine.RunFrames(5, kStep);
        // A measure of bullets that do not fly would be no measure.
        for (bb::GameObject* go : live)
            if (!go->activeSelf() || go->transform().position().x < Start(0).x + 3)
                throw std::runtime_error("a bullet is not in flight");
    }
    // Every bullet back to the pool and out again, as a gun would fire them.
    void Volley() {
        for (bb::GameObject* go : live) game::Despawn(go);
        live.clear();
        for (int i = 0; i < kBullets; ++i) {
            bb::GameObject* go = game::Spawn(bullet, bb::Vec3{Start(i), 0});
            auto* shot = go->GetComponent<game::ProjectileTrigger>();
            shot->LifeTime = 1000;
            bb::Rigidbody2D* body = go->GetComponent<bb::Rigidbody2D>();
            game::RotateDirection2D(go->transform(), {1, 0});
            body->AddForce(bb::Vec2{kSpeed * body->mass() / kStep, 0});
            live.push_back(go);
        }
    }
    void Frame() {
        if (++frame % kRefire == 0) Volley();
        engine.Frame(kStep);
    }
};

BulletWorld& Game() {
    static BulletWorld world;
    return world;
}

struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    int frame = 0;

    RawWorld() {
        b2BodyDef ground;
        ground.position.Set(0, -0.5f);
        b2PolygonShape box;
        box.SetAsBox(100, 0.5f);
        world.CreateBody(&ground)->CreateFixture(&box, 0);
        b2CircleShape circle;
        circle.m_radius = 0.02f;
        for (int i = 0; i < kBullets; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.bullet = true;
            def.gravityScale = 0.15f;
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.isSensor = true;
            fd.density = 1;
            b->CreateFixture(&fd);
            b2MassData mass{0.05f, b2Vec2(0, 0), 0.0001f};
            b->SetMassData(&mass);
            bodies.push_back(b);
        }
        Volley();
    }
    void Volley() {
        for (int i = 0; i < kBullets; ++i) {
            const bb::Vec2 p = Start(i);
            bodies[static_cast<size_t>(i)]->SetTransform(b2Vec2(p.x, p.y), 0);
            bodies[static_cast<size_t>(i)]->SetLinearVelocity(b2Vec2(kSpeed, 0));
        }
    }
    void Step() {
        if (++frame % kRefire == 0) Volley();
        world.Step(kStep, 8, 3);
    }
};

void BM_GameFrame100Bullets(benchmark::State& state) {
    BulletWorld& w = Game();
    for (auto _ : state) w.Frame();
    state.counters["bodies"] = static_cast<double>(w.physics.bodies().size());
}
BENCHMARK(BM_GameFrame100Bullets)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStep100Bullets(benchmark::State& state) {
    static RawWorld raw;
    for (auto _ : state) raw.Step();
    state.counters["bodies"] = raw.world.GetBodyCount();
}
BENCHMARK(BM_RawBox2DStep100Bullets)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("game frame with 100 bullets in flight / raw Box2D step of 100 bullet bodies",
                     "BM_GameFrame100Bullets", "BM_RawBox2DStep100Bullets");
    });
}
