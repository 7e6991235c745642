// The frame-rate label: frames over real seconds, rounded halves to even, once per polling period.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "ShellScreenWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace game::shelltest {
namespace {

TEST(FrameRateText, RoundsHalvesToEven) {
    struct Case {
        int frames;
        float seconds;
        const char* text;
    };
    for (Case c : {Case{60, 1.0f, "60/60"}, Case{5, 2.0f, "2/60"}, Case{7, 2.0f, "4/60"},
                   Case{59, 1.0f, "59/60"}, Case{121, 2.0f, "60/60"}, Case{123, 2.0f, "62/60"}})
        EXPECT_EQ(GUIManager::FrameRateText(c.frames, c.seconds, 60), c.text) << c.frames << "/" << c.seconds;
}

using FrameRateLabelTest = ShellScreenWorld;

// An empty string means the period is not over yet. Three ticks reach 0.9 s, the fourth reaches
// 1.2 s and yields 4 / 1.2 = 3.33, shown as 3.
TEST_F(FrameRateLabelTest, ThePeriodKeepsItsOvershoot) {
    EXPECT_EQ(gui->TickFrameRate(0.3f), "");
    EXPECT_EQ(gui->TickFrameRate(0.3f), "");
    EXPECT_EQ(gui->TickFrameRate(0.3f), "");
    EXPECT_EQ(gui->TickFrameRate(0.3f), "3/60");  // 4 frames in 1.2 s
    // The 0.2 s past the full second is carried over while the frame count restarts, so the next
    // text comes after three ticks instead of four: 3 / 1.1 = 2.73, shown as 3.
    EXPECT_NEAR(gui->time, 0.2f, 1e-5f);
    EXPECT_EQ(gui->frameCount, 0);
    EXPECT_EQ(gui->TickFrameRate(0.3f), "");
    EXPECT_EQ(gui->TickFrameRate(0.3f), "");
    EXPECT_EQ(gui->TickFrameRate(0.3f), "3/60");  // 3 frames in 1.1 s
}

TEST_F(FrameRateLabelTest, TheLabelShowsTheRealRateEvenWhilePausedAndTogglesWithItsKey) {
    bb::GameObject* go = bb::CreateUiObject("FPs", &gui->GUICanvas->transform());
    bb::Text* label = bb::AddText(*go, "");
    go->SetActive(false);
    gui->FPs = label;
    EXPECT_FALSE(gui->IsFrameRateShown());
    input.KeyPress(SDLK_F3);
    Frames(2);
    EXPECT_TRUE(gui->IsFrameRateShown());
    bb::Time::SetTimeScale(0);
    // 70 frames of 1/30 s last 2.33 s, enough for two periods, so a first one mixed with the
    // earlier 1/60 s frames is overwritten.
    Frames(70, 1.0f / 30.0f);
    EXPECT_EQ(label->text, "30/60");
    input.KeyPress(SDLK_F3);
    Frames(2);
    EXPECT_FALSE(gui->IsFrameRateShown());
}

}  // namespace
}  // namespace game::shelltest
