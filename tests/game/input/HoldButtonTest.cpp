// Hold buttons: a tap is a click, a hold reports a rising value that falls back after release and
// ends with exactly one zero; game time drives it all.
#include "game/input/HoldButtonExtension.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

class HoldButtonTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;
    bb::Engine engine;
    HoldButtonExtension* button = nullptr;
    std::vector<float> values;
    int clicks = 0, holdEnds = 0;

    void SetUp() override {
        engine.time().maximumDeltaTime = 1;
        button = bb::GameObject::Create("Drive")->AddComponent<HoldButtonExtension>();
        button->OnHoldButton.AddListener([this](DataFloatEvent e) { values.push_back(e.data); });
        button->OnClick.AddListener([this] { ++clicks; });
        button->OnHoldEnd.AddListener([this] { ++holdEnds; });
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    int Zeros() const {
        int n = 0;
        for (float v : values) n += v == 0;
        return n;
    }
};

TEST_F(HoldButtonTest, QuickTapClicksWithoutHoldValue) {
    button->DelayPressed = 0.5f;
    button->PointerDown();
    Frames(2);
    button->PointerUp();
    Frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holdEnds, 0);
    // Nothing was reported while pressed; the short press time still falls back to one final zero.
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 0.2f, 1e-5f);
    EXPECT_EQ(values.back(), 0);
    EXPECT_EQ(Zeros(), 1);
}

TEST_F(HoldButtonTest, NoDelayReportsZeroAtTheFirstFrameAndReleaseEndsTheHold) {
    button->DelayPressed = 0;
    button->PointerDown();
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0);
    button->PointerUp();
    EXPECT_EQ(holdEnds, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(HoldButtonTest, ReleaseFallsBackAtRatioDownThenExactlyOneZero) {
    button->DelayPressed = 0.15f;
    button->ParameterWithOutput = 2;
    button->PointerDown();
    Frames(20);  // held for 2 s
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 0.4f, 1e-4f);  // first reported once past the delay, scaled
    EXPECT_NEAR(values.back(), 3.8f, 1e-4f);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    button->PointerUp();
    EXPECT_EQ(holdEnds, 1);
    values.clear();
    Frames(60);  // 2 s / 0.7 per s = 2.86 s to fall back
    ASSERT_GE(values.size(), 2u);
    EXPECT_NEAR(values[0], 4.0f, 1e-4f);
    EXPECT_NEAR(values[0] - values[1], 2 * 0.7f * kFrame, 1e-4f);
    for (size_t i = 1; i + 1 < values.size(); ++i) EXPECT_LT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 0);
    EXPECT_EQ(Zeros(), 1);
    EXPECT_EQ(values.size(), 30u);  // 29 falling values (2.0 down to 0.04) and the zero
    EXPECT_LE(button->currentTime, 0);
    EXPECT_FALSE(button->isBeginEnd);
}

TEST_F(HoldButtonTest, NextPressContinuesFromTheRemainingValue) {
    button->PointerDown();
    Frames(10);  // 1 s
    button->PointerUp();
    Frames(5);  // falls by 0.35
    float left = button->currentTime;
    EXPECT_NEAR(left, 0.65f, 1e-4f);
    values.clear();
    button->PointerDown();
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], left, 1e-5f);
}

TEST_F(HoldButtonTest, OnlyListenPressedDropsToZeroSilently) {
    button->OnlyListenPressed = true;
    button->PointerDown();
    Frames(5);
    button->PointerUp();
    size_t held = values.size();
    Frames(10);
    EXPECT_EQ(values.size(), held);
    EXPECT_EQ(button->currentTime, 0);
}

TEST_F(HoldButtonTest, PausedGameKeepsTheValue) {
    button->PointerDown();
    Frames(5);
    engine.time().timeScale = 0;
    values.clear();
    Frames(5);
    ASSERT_EQ(values.size(), 5u);
    for (float v : values) EXPECT_NEAR(v, 0.5f, 1e-5f);
    button->PointerUp();
    values.clear();
    Frames(5);  // released while paused: the value stays where it was
    for (float v : values) EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_NEAR(button->currentTime, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace game
