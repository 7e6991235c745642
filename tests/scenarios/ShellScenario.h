#pragma once
// A headless game that starts as the binary does: the loading scene with the game and screen
// managers, the loading bar, then the main menu. The driver has the `screen` query.
#include "scenarios/ScenarioFixture.h"

#include <algorithm>

#include "game/audio/SoundTypes.h"
#include "game/screens/ScreenDriver.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenTypes.h"
#include "game/services/NetworkReachability.h"
#include "game/ui/MenuTypes.h"
#include "game/ui/PopupMenu.h"

namespace bb::scenario {

class ShellScenario : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        if (HasFatalFailure()) return;
        game::RegisterScreenTypes();
        game::RegisterSoundTypes();
        game::RegisterMenuTypes();
        game::ScreenLoading::SetMainMenuOpener([] { game::PopupMenu::Create(); });
        game::ScreenLoading::ResetRun();  // every test is a fresh start of the game
        game::NetworkReachability::SetOverride(std::nullopt);
        game::RegisterScreenDriver(*driver);
        ASSERT_TRUE(host->engine().LoadSceneNow("SceneLoading"));
    }
    void TearDown() override {
        ScenarioTest::TearDown();
        game::ScreenLoading::SetMainMenuOpener({});
    }

    // Quits and starts the game again on the same data folder, at the loading scene; `whileClosed`
    // runs while the game is closed.
    void RestartGame(const std::function<void()>& whileClosed = {}) {
        ReopenGame(whileClosed);
        if (HasFatalFailure()) return;
        game::RegisterScreenDriver(*driver);
        game::ScreenLoading::ResetRun();
        ASSERT_TRUE(host->engine().LoadSceneNow("SceneLoading"));
    }

    Json Screen() { return Ask("screen"); }
    std::vector<std::string> PopupNames() { return Screen()["popups"].get<std::vector<std::string>>(); }
    float TimeScale() { return Ask("time")["timeScale"].get<float>(); }
    std::string SceneName() { return Ask("time")["scene"].get<std::string>(); }
    // The topmost visible interface element of that name, or null.
    Json Element(const std::string& name) {
        Json found = nullptr;
        for (const Json& e : Ask("ui"))
            if (e["name"] == name) found = e;
        return found;
    }
    // Through the loading bar to the main menu.
    void ReachMenu() { RunOk(R"([{"seconds": 5.3}])"); }
    // The first sandbox map of a run asks the player-information questions, then shows the daily
    // calendar: answer and close them.
    static constexpr const char* kFirstSandboxPopups =
        R"({"press": "Next"}, {"frames": 1}, {"press": "Boy"}, {"frames": 2}, {"press": "Close"}, {"frames": 2})";
    // Answers and closes whichever of the first-run popups of a sandbox map are showing.
    void DismissSandboxPopups() {
        auto showing = [&](const char* name) {
            const std::vector<std::string> popups = PopupNames();
            return std::find(popups.begin(), popups.end(), name) != popups.end();
        };
        if (showing("PopupInformation")) RunOk(R"([{"press": "Next"}, {"frames": 1}, {"press": "Boy"}, {"frames": 2}])");
        if (showing("PopupDaily")) RunOk(R"([{"press": "Close"}, {"frames": 2}])");
    }
    // Straight to the main menu: without a connection the loading bar is skipped.
    void ReachMenuQuickly() {
        game::NetworkReachability::SetOverride(false);
        RunOk(R"([{"frames": 2}])");
        game::NetworkReachability::SetOverride(std::nullopt);
    }
};

}  // namespace bb::scenario
