// Car mode's small rules: the throttle's frame steps, the stage names and the coloured result text.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiTypes.h"
#include "game/carmode/CarController.h"
#include "game/carmode/CarModeManager.h"

namespace game {
namespace {

// The wanted values follow from fixed steps per frame. Gas adds 0.009, so 50 frames from rest give
// 0.45; the brake takes off 0.0005, so 100 frames bring 0.5 down to 0.45. Past -0.25 the brake
// jumps to -0.5, the limit in reverse.
TEST(CarThrottle, StepsPerFrameFromWhereItIs) {
    struct Case {
        const char* what;
        float from;
        bool gas, brake;
        int frames;
        float want;
    };
    const Case cases[] = {
        {"gas from rest", 0, true, false, 50, 0.45f},
        {"gas caps at full", 0.99f, true, false, 5, 1},
        {"gas wins over brake", 0.2f, true, true, 10, 0.29f},
        {"brake slows a forward throttle slowly", 0.5f, false, true, 100, 0.45f},
        {"brake just past a quarter reverses fully", -0.2495f, false, true, 2, -0.5f},
        {"full reverse holds", -0.5f, false, true, 30, -0.5f},
        {"neither pedal cuts it", 0.8f, false, false, 1, 0},
        {"neither pedal cuts reverse", -0.5f, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        CarController car;
        // A negative factor, so the product checked below must keep its sign: a throttle of 0.45
        // gives a moveSpeed of -675.
        car.speed = -1500;
        car.movement = c.from;
        for (int i = 0; i < c.frames; ++i) car.StepThrottle(c.gas, c.brake);
        // The tolerance absorbs the rounding that adds up over many small float steps.
        EXPECT_NEAR(car.movement, c.want, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(car.moveSpeed, car.movement * car.speed) << c.what;
    }
}

TEST(CarStages, StoredIndicesNameTheStages) {
    EXPECT_EQ(CarModeManager::StageName(0), "Country");
    EXPECT_EQ(CarModeManager::StageName(1), "Mars");
    EXPECT_EQ(CarModeManager::StageName(2), "Cave");
    // One index past the end and one below zero: a stored number must be checked before it picks a
    // name.
    EXPECT_EQ(CarModeManager::StageName(3), "");
    EXPECT_EQ(CarModeManager::StageName(-1), "");
}

TEST(CarResultText, ColourMarkupColoursTheLabelAndAnythingElseShowsAsItIs) {
    bb::Engine engine;
    bb::RegisterUiTypes();
    bb::Text* label = bb::GameObject::Create("Label")->AddComponent<bb::Text>();
    ShowMarkup(*label, "<color=#FFFF4C>Game Complete!!</color>");
    EXPECT_EQ(label->text, "Game Complete!!");
    EXPECT_NEAR(label->color.g, 1.0f, 1e-3);
    EXPECT_NEAR(label->color.b, 0x4c / 255.0f, 1e-3);
    // Back to white, whose channels add up to 3. Left from the markup above, blue would be 76 /
    // 255, about 0.298, and the sum below about 2.298.
    label->color = bb::Color{1, 1, 1, 1};
    for (const char* plain :
         {"Game Over", "<color=#FF4C>odd</color>", "<color=#FF4C4C>no end", "<color=red>x</color>"}) {
        // Four digits, a missing end tag and a colour word are not accepted as markup, so the
        // label shows the tags themselves and keeps its colour.
        ShowMarkup(*label, plain);
        EXPECT_EQ(label->text, plain);
        EXPECT_EQ(label->color.r + label->color.g + label->color.b, 3.0f) << plain;
    }
}

}  // namespace
}  // namespace game
