#pragma once
// The shipped game started as a player does: loading, the menu, the City map's play button, the
// first-run questions answered and the daily calendar closed; then the sandbox screen and its map.
#include "scenarios/WorldScenario.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/input/TouchManager.h"
#include "game/screens/ScreenMain.h"

namespace bb::scenario {

class SandboxScenario : public WorldScenario {
protected:
    void SetUp() override {
        WorldScenario::SetUp();
        if (HasFatalFailure()) return;
        // The player-information questions come first on the first map of a run, the calendar next.
        ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupInformation"});
        RunOk(R"([{"press": "Next"}, {"frames": 1}, {"press": "Boy"}, {"frames": 2}])");
        ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupDaily"});
        RunOk(R"([{"press": "Close"}, {"frames": 2}])");
        screen = game::ScreenMain::Instance();
        touch = game::TouchManager::Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(touch, nullptr);
    }

    Camera& Cam() { return *Camera::main(); }
    Vec2 ScreenOf(Vec2 world) { return Cam().WorldToScreenPoint(Vec3{world, 0}).xy(); }
    Input& In() { return host->input(); }
    Json Sandbox() { return Ask("sandbox"); }
    int Units() { return Ask("registry")["units"].get<int>(); }
    // Taps a world point through the screen, as a finger does.
    void TapWorld(Vec2 world) {
        RunOk(Json::array({Json{{"tap", {world.x, world.y}}, {"space", "world"}}, Json{{"frames", 1}}}).dump());
    }
    // Opens a tab and taps an entry's icon by their buttons.
    void Pick(const std::string& tab, const std::string& code) {
        RunOk(Json::array({Json{{"press", "Tab" + tab}}, Json{{"press", "Icon" + code}}}).dump());
    }

    game::ScreenMain* screen = nullptr;
    game::TouchManager* touch = nullptr;
};

}  // namespace bb::scenario
