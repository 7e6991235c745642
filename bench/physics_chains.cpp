// The physics bridge's cost over plain Box2D: 200 chains of 12 hinge-jointed boxes, swinging from
// the world, stepped through the engine (components, transforms written back every step) and
// directly with Box2D on the same bodies and joints. Prints the time ratio bridge / raw.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <string>

#include "RatioReporter.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kChains = 200;
constexpr int kLinks = 12;
constexpr float kLinkLength = 0.5f;
constexpr float kLinkWidth = 0.1f;
constexpr float kSpacing = 14.0f;  // chains never reach each other
constexpr float kTop = 20.0f;
constexpr float kStep = 0.02f;
constexpr float kLimit = 45.0f;  // degrees each way between links
constexpr int kSteps = 500;
constexpr int kRounds = 4;

// Link i of chain c starts level, to the right of the chain's pin.
b2Vec2 LinkCenter(int c, int i) {
    return {c * kSpacing + kLinkLength * (i + 0.5f), kTop};
}

void BuildRaw(b2World& world) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape box;
    box.SetAsBox(kLinkLength * 0.5f, kLinkWidth * 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f / (kLinkLength * kLinkWidth);  // mass 1, as the bridge's default
    fixture.friction = 0.4f;
    for (int c = 0; c < kChains; ++c) {
        b2Body* previous = ground;
        for (int i = 0; i < kLinks; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = LinkCenter(c, i);
            def.angularDamping = 0.05f;
            b2Body* link = world.CreateBody(&def);
            link->CreateFixture(&fixture);
            b2RevoluteJointDef joint;
            joint.Initialize(previous, link, link->GetWorldPoint({-kLinkLength * 0.5f, 0}));
            if (previous != ground) {
                joint.enableLimit = true;
                joint.lowerAngle = -kLimit * bb::kDeg2Rad;
                joint.upperAngle = kLimit * bb::kDeg2Rad;
            }
            world.CreateJoint(&joint);
            previous = link;
        }
    }
}

void BuildBridge() {
    for (int c = 0; c < kChains; ++c) {
        bb::Rigidbody2D* previous = nullptr;
        for (int i = 0; i < kLinks; ++i) {
            bb::GameObject* go = bb::GameObject::Create("Link");
            b2Vec2 p = LinkCenter(c, i);
            go->transform().SetPosition(bb::Vec2{p.x, p.y});
            auto* rb = go->AddComponent<bb::Rigidbody2D>();
            go->AddComponent<bb::BoxCollider2D>()->SetSize({kLinkLength, kLinkWidth});
            auto* hinge = go->AddComponent<bb::HingeJoint2D>();
            hinge->SetAnchor({-kLinkLength * 0.5f, 0});
            hinge->SetConnectedBody(previous);
            if (previous) {
                hinge->SetLimits({-kLimit, kLimit});
                hinge->SetUseLimits(true);
            }
            previous = rb;
        }
    }
}

void RawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    BuildRaw(world);
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}

void Bridge(benchmark::State& state) {
    bb::Engine engine;
    bb::PhysicsWorld physics(engine);
    BuildBridge();
    for (auto _ : state) engine.Frame(kStep);  // exactly one fixed step per frame
    state.counters["bodies"] = static_cast<double>(physics.bodies().size());
    if (physics.stepCount() != static_cast<long>(state.iterations()))
        state.SkipWithError("steps were skipped");
}

// Fastest round of one side (CPU time per step, microseconds).
double Best(const benchutil::RatioReporter& r, const std::string& side) {
    double best = 0;
    for (const auto& [name, t] : r.times)
        if (name.rfind(side + "/", 0) == 0 && (best == 0 || t < best)) best = t;
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    // Rounds alternate the two sides so drifting clock speeds hit both alike.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(("Raw/" + std::to_string(round)).c_str(), RawBox2D)
            ->Iterations(kSteps)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Bridge/" + std::to_string(round)).c_str(), Bridge)
            ->Iterations(kSteps)
            ->Unit(benchmark::kMicrosecond);
    }
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        double bridge = Best(r, "Bridge"), raw = Best(r, "Raw");
        if (bridge <= 0 || raw <= 0) return;
        std::printf("%d chains x %d links: bridge step %.1f us, raw Box2D step %.1f us\n", kChains, kLinks,
                    bridge, raw);
        std::printf("ratio bridge / raw Box2D world step: %.3f\n", bridge / raw);
    });
}
