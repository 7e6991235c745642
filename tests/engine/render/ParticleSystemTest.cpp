// Emission, stopping and "has stopped", and the particles' motion.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

namespace {

using namespace bb;

// Each test configures an inactive emitter, activates it, advances time and checks particle
// counts, states or motion. Time moves either through engine frames, which also carry out the
// object's lifecycle, or through direct Simulate calls on one system. Settings go in before
// activation because play on awake starts the system at that moment. The fixed random seed keeps
// runs repeatable.
class Particles : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderTypes(); }
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("FX");
        go->SetActive(false);  // configure before it wakes, as a template does
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->randomSeed = 7;
        return ps;
    }
    Engine engine;
};

TEST_F(Particles, ABurstPlaysOutAndTheSystemReportsStopped) {
    ParticleSystem* ps = Make(true);
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->startLifetime = 0.5f;
    // One burst at time 0 with 12 particles. The rate is zero, so the burst is the sole source and
    // the counts are exact.
    ps->bursts = {Burst{0, MinMaxFloat{12}, 1, 0.01f, 1}};
    ps->stopAction = ParticleStopAction::Destroy;
    int stoppedCalls = 0;
    ps->stopped.AddListener([&] { ++stoppedCalls; });
    // This reference turns false when the object is destroyed. The plain ps pointer does not, so
    // after the last run of frames only fx and the counter may be read.
    Ref<GameObject> fx = ps->gameObject();
    fx->SetActive(true);
    ASSERT_TRUE(ps->isPlaying());

    // 0.06 s in, still inside the 0.1 s duration.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FALSE(ps->isStopped());
    engine.RunFrames(10, 0.02f);  // emission has ended, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    // 0.66 s in total, past the 0.5 s lifetime of particles born at the start.
    engine.RunFrames(20, 0.02f);
    EXPECT_FALSE(fx) << "stopAction Destroy removed the object once the particles died";
    EXPECT_EQ(stoppedCalls, 1);
}

TEST_F(Particles, StopLetsParticlesLiveOutThenHasStopped) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 1.0f;
    ps->rateOverTime = 50;
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isStopped()) << "not playing on awake";
    ps->Play();
    engine.RunFrames(30, 1.0f / 60);  // half a second at 50 per second
    // 0.5 s at 50 per second gives 25; the tolerance of one allows for rounding in the summed
    // frame times.
    EXPECT_NEAR(ps->particleCount(), 25, 1);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    int before = ps->particleCount();
    // About 1.17 s have now passed since Play, so particles born in the first 0.17 s are gone and
    // those born later, up to 0.5 s, remain.
    engine.RunFrames(40, 1.0f / 60);  // the oldest particles reach their one second
    EXPECT_LT(ps->particleCount(), before) << "no new particles after Stop";
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isStopped());
    // At about 1.67 s even the particles born just before Stop, due to die by 1.5 s, have expired.
    engine.RunFrames(30, 1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(ps->gameObject()->activeSelf()) << "stopAction None leaves the object alone";

    // Stop and clear stops at once; a stopped system can play again.
    ps->Play();
    engine.RunFrames(5, 1.0f / 60);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, LoopingRepeatsBurstsAndDisableClears) {
    ParticleSystem* ps = Make(true);
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->bursts = {Burst{0.1f, MinMaxFloat{5}, 2, 0.2f, 1}};  // at 0.1 and 0.3 of every cycle
    ps->stopAction = ParticleStopAction::Disable;
    ps->gameObject()->SetActive(true);
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);  // two cycles
    // Two bursts of 5 in each of two cycles make 20, and the lifetime of 10 s means none has died
    // yet.
    EXPECT_EQ(ps->particleCount(), 20);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "plays again when it comes back";
    // A short life under Disable: the object switches itself off once drained.
    ps->looping = false;
    ps->startLifetime = 0.05f;
    // 1.2 s covers the 0.5 s cycle and the 0.05 s life of its last particles, so emission ends and
    // the system drains well before the loop does.
    for (int i = 0; i < 60; ++i) ps->Simulate(0.02f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(Particles, MotionFollowsSpeedGravityAndShape) {
    ParticleSystem* ps = Make();
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->shapeType = ParticleShape::Cone;
    ps->radius = 0;
    ps->angle = 0;  // straight along the emitter's up axis
    ps->startSpeed = 4;
    ps->gravityModifier = 1;
    ps->startLifetime = 10;
    ps->gameObject()->transform().SetPosition(Vec3{3, 1, 0});
    ps->gameObject()->transform().SetLocalRotation(-90);  // up turns to +x
    ps->gameObject()->SetActive(true);
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 4, 1e-4);
    EXPECT_NEAR(ps->particles()[0].velocity.y, 0, 1e-4);
    // One second in ten steps, so the expected values below are simply speed times one and gravity
    // times one.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 3 + 4, 1e-3);
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3);
    // A loose bound, because the exact drop depends on how the ten steps are integrated.
    EXPECT_LT(p.position.y, 1 - 4.0f) << "fell under gravity";
    // World space: moving the emitter leaves the particle where it is.
    ps->gameObject()->transform().SetPosition(Vec3{-50, 0, 0});
    EXPECT_NEAR(ps->particles()[0].position.x, 7, 1e-3);
    EXPECT_NEAR(ps->bounds().center().x, 7, 1.01f);

    // A circle sends particles outwards from inside its radius.
    ParticleSystem* ring = Make();
    ring->shapeType = ParticleShape::Circle;
    ring->radius = 2;
    ring->radiusThickness = 0;  // from the rim
    ring->startSpeed = 1;
    ring->gameObject()->SetActive(true);
    ring->Emit(50);
    for (const auto& q : ring->particles()) {
        // The emitter was never moved from the origin, so the length of a position is its distance
        // from the centre.
        EXPECT_NEAR(q.position.Length(), 2, 1e-3);
        // The unit outward direction dotted with the velocity equals the start speed of 1 only if
        // the particle moves straight out.
        EXPECT_NEAR(Vec2::Dot(q.position.Normalized(), q.velocity), 1, 1e-3);
    }
    EXPECT_EQ(ring->particleCount(), 50);
    ring->maxParticles = 60;
    ring->Emit(50);
    // 50 are alive, so just 10 of the second 50 fit.
    EXPECT_EQ(ring->particleCount(), 60) << "capped by maxParticles";
}

TEST_F(Particles, ColourAndSizeOverLifetimeScaleTheStartValues) {
    ParticleSystem* ps = Make();
    ps->startColor = MinMaxColor{Color{1, 0.5f, 1, 1}};
    ps->startSize = 2;
    ps->startLifetime = 1;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.keys = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 0, 0}}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    EXPECT_EQ(ps->colorOverLifetime.Evaluate(0.5f), (Color{1, 1, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0.25f), 0.75f);
    // A curve without keys yields 1, which leaves a start value unchanged when multiplied.
    EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.3f), 1.0f);
    ps->gameObject()->SetActive(true);
    ps->Emit(1);
    ps->Simulate(0.5f);
    // The bounds reflect the shrunken size (half of 2 at half life): centre +- size.
    Bounds b = ps->bounds();
    // Size 2 times 0.5 is 1, and one unit on either side of the centre makes a width of 2.
    EXPECT_NEAR(b.size().x, 2.0f, 1e-3);
}

}  // namespace
