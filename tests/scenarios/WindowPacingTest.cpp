// The window loop, on the idle main menu with every frame drawn, does not run faster than the
// display: the offscreen video has no vertical sync, so only the loop's own pacing holds it back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include "engine/render/RenderSystem.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

class WindowPacingTest : public ShellScenario {};

TEST_F(WindowPacingTest, IdleMenuPresentsAtTheDisplayRateNotFaster) {
    ReachMenu();
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupMenu"});
    host->renderer().drawEveryFrame = true;
    constexpr int kFrames = 40;
    int frames = 0;
    // Closes the window after kFrames drawn frames, as the player closing it would.
    int overlay = host->renderer().AddOverlay(
        [&frames](ScreenDraw&) {
            if (++frames == kFrames) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        },
        1000);
    auto start = std::chrono::steady_clock::now();
    host->RunWindowLoop();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    host->renderer().RemoveOverlay(overlay);
    ASSERT_GE(frames, kFrames);
    // The headless display reports no rate, so the loop paces at 60 frames a second.
    EXPECT_GE(seconds, (frames - 1) / 60.0 * 0.97) << frames << " frames";
}

}  // namespace
}  // namespace bb::scenario
