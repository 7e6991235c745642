/*
 * Runs coroutines and tweens for a known number of 1/60 s frames and checks how far they got. A
 * Waiter's coroutine adds a line to its log after each wait, so the log's size and last entry tell
 * where it stands. Tweens read and write a local through two lambdas, or move a transform, and
 * count their callbacks.
 */
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/core/Engine.h"

using namespace bb;

namespace {
class Waiter : public coretest::Recorder {
public:
    std::vector<std::string> log;
    Coroutine Run() {
        log.push_back("begin");
        co_await WaitForSeconds{0.5f};
        log.push_back("after 0.5");
        co_await NextFrame{};
        log.push_back("next frame");
        // Run goes on only once Child has finished, so "child done" is logged before "after
        // child".
        co_await Child();
        log.push_back("after child");
    }
    Coroutine Child() {
        co_await WaitForSecondsRealtime{0.1f};
        log.push_back("child done");
    }
};
}  // namespace

TEST(Coroutine, WaitsInGameTimeAndStopsWithTimeScaleZero) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    Time::SetTimeScale(0);
    // Two seconds of frames at scale zero add nothing to the game time that the 0.5 s wait counts.
    engine.RunFrames(120);
    EXPECT_EQ(w->log.size(), 1u);
    Time::SetTimeScale(1);
    int frames = 0;
    // The cap of 100 ends the loop if the wait never does. The expected count is 0.5 s * 60 = 30
    // frames.
    while (w->log.size() == 1 && frames < 100) {
        engine.Frame(1 / 60.f);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(w->log.back(), "after 0.5");
    engine.RunFrames(1);
    EXPECT_EQ(w->log.back(), "next frame");
    // The child's 0.1 s is 6 frames; two more leave room for rounding and for handing control back
    // to Run.
    engine.RunFrames(8);
    EXPECT_EQ(w->log.back(), "after child");
}

TEST(Coroutine, EndsWithItsComponent) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    EXPECT_EQ(engine.coroutines().RunningCount(), 1u);
    Destroy(w->gameObject());
    engine.Frame(1 / 60.f);
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

TEST(Coroutine, DeactivationStopsRoutines) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    // One second is twice the first wait, so a routine that came back with its object would have
    // logged again.
    engine.RunFrames(60);
    EXPECT_EQ(w->log.size(), 1u);
}

TEST(Tween, AnimatesCompletesAndLoops) {
    Engine engine;
    float value = 0;
    int completed = 0, killed = 0, steps = 0;
    TweenFloat([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completed; })
        .OnUpdate([&] { ++steps; })
        .OnKill([&] { ++killed; });
    engine.RunFrames(30);
    // Half of the second gives half of 10. The tolerance is a little more than one frame's change,
    // 10 / 60 = 0.167.
    EXPECT_NEAR(value, 5, 0.2f);
    // 70 frames overrun the one second, so this also checks that the value stops at 10 and the end
    // handlers run once.
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_GE(steps, 60);

    int yoyo = 0;
    Tween t = TweenInt([&] { return yoyo; }, [&](int v) { yoyo = v; }, 4, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    engine.RunFrames(31);
    // 31 frames are 0.517 s, just past the first leg of 0.5 s; 62 frames are past both legs, back
    // at the start value.
    EXPECT_EQ(yoyo, 4);
    engine.RunFrames(31);
    EXPECT_EQ(yoyo, 0);
    EXPECT_TRUE(t.IsComplete());
}

TEST(Tween, ScaledTweensPauseUnscaledOnesRun) {
    Engine engine;
    float scaled = 0, unscaled = 0;
    TweenFloat([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f);
    TweenFloat([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST(Tween, KillByTargetRunsStopHandlersAndDeadTargetsStopQuietly) {
    Engine engine;
    GameObject* go = GameObject::Create("G");
    int kills = 0;
    TweenMove(go->transform(), {5, 0, 0}, 1).OnKill([&] { ++kills; });
    TweenScale(go->transform(), {2, 2, 2}, 1).OnKill([&] { ++kills; });
    EXPECT_TRUE(engine.tweens().IsTweening(go));
    EXPECT_EQ(engine.tweens().Kill(go), 2);
    // The kill handlers have run by the time Kill returns, without a frame.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(engine.tweens().IsTweening(go));

    TweenMove(go->transform(), {5, 0, 0}, 1);
    Destroy(go);
    engine.RunFrames(2);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST(Tween, ZeroDurationCompletesOnTheNextUpdate) {
    Engine engine;
    float v = 0;
    bool done = false;
    TweenFloat([&] { return v; }, [&](float x) { v = x; }, 3, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v, 3);
}
