// Renders the loading screen and the pause window at a desktop 1280x720 and a phone's 2400x1080,
// saved as shell_<what>_<w>x<h>.png in the build folder for a person to look at, and checks that
// the bar and the pause panel stay on screen on both aspects.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SoundTypes.h"
#include "game/figures/FigureTypes.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/PopupLoading.h"
#include "game/screens/ScreenDriver.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenTypes.h"
#include "game/ui/MenuTypes.h"
#include "game/ui/PopupMenu.h"

namespace {

using Json = nlohmann::json;

// Keeps the last match, so of several elements with one name the latest in the list wins. No match
// gives null, which ExpectOnScreen reports as a failure.
Json FindElement(const Json& ui, const std::string& name) {
    Json found = nullptr;
    for (const Json& e : ui)
        if (e["name"] == name) found = e;
    return found;
}

// The element's rectangle lies inside the frame.
void ExpectOnScreen(const Json& element, int w, int h) {
    // Stops before "rect" is read from a null element. It leaves only this helper; the calling
    // test goes on to its next check.
    ASSERT_FALSE(element.is_null());
    const Json& r = element["rect"];
    EXPECT_GE(r[0].get<float>(), 0) << element.dump();
    EXPECT_GE(r[1].get<float>(), 0) << element.dump();
    // The rectangle is x, y, width, height, so the far edge is a sum. Half a pixel of slack
    // absorbs rounding: in a 1280 wide frame a right edge at 1280.4 passes and one at 1280.6
    // fails.
    EXPECT_LE(r[0].get<float>() + r[2].get<float>(), w + 0.5f) << element.dump();
    EXPECT_LE(r[1].get<float>() + r[3].get<float>(), h + 0.5f) << element.dump();
}

TEST(ShellScreenshots, LoadingAndPauseLookRightOnDesktopAndPhone) {
    // Types and the menu opener are set once for both sizes, while the host and driver are made
    // anew in each pass.
    game::RegisterPoolTypes();
    game::RegisterSaveTypes();
    game::RegisterResourceTypes();
    game::RegisterScreenTypes();
    game::RegisterFigureTypes();
    game::RegisterSoundTypes();
    game::RegisterMenuTypes();
    game::ScreenLoading::SetMainMenuOpener([] { game::PopupMenu::Create(); });
    const std::filesystem::path out = std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Both passes share one process, so the loading state the first one left must be reset
        // before the second starts.
        game::ScreenLoading::ResetRun();
        bb::HostOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.sound = false;
        options.width = w;
        options.height = h;
        std::string error;
        auto host = bb::GameHost::Open(options, &error);
        ASSERT_TRUE(host) << error;
        ASSERT_TRUE(host->engine().LoadSceneNow("SceneLoading"));
        std::ostringstream lines, err;
        // Declared after the host and the streams, so it is destroyed before them at the end of
        // each pass.
        bb::ScriptDriver driver(*host, lines);
        game::RegisterScreenDriver(driver);
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        std::string loading = (out / ("shell_loading_" + size + ".png")).string();
        // Stops after 1.6 seconds, while the loading popup is still up. The picture's path is
        // pasted into the JSON text unescaped, so it must hold no quotes or backslashes.
        ASSERT_EQ(
            driver.Run(Json::parse(R"({"steps": [{"seconds": 1.6}, {"screenshot": ")" + loading + R"("}]})"),
                       err),
            0)
            << err.str();
        Json ui = driver.Ask("ui");
        ExpectOnScreen(FindElement(ui, "Percent"), w, h);
        ExpectOnScreen(FindElement(ui, "Logo"), w, h);

        // The rest of the bar is the unit tests' business: on to the menu, a map and the pause window.
        ASSERT_TRUE(game::PopupLoading::instance);
        // Closes the popup directly instead of running out the bar; the two frames that open the
        // next script give the menu time to appear before "MapCity" is pressed.
        game::PopupLoading::instance->OnCloseBtnClick();
        std::string pause = (out / ("shell_pause_" + size + ".png")).string();
        // A fresh sandbox map first shows its popups: "Next" and "Boy" answer the player questions
        // and "Close" shuts the daily calendar. Only then is "Pause" pressed, with half a second
        // before the picture.
        ASSERT_EQ(driver.Run(Json::parse(R"({"steps": [{"frames": 2}, {"press": "MapCity"}, {"frames": 2}, )"
                                         R"({"press": "Next"}, {"frames": 1}, {"press": "Boy"}, {"frames": 2}, {"press": "Close"}, {"frames": 2}, {"press": "Pause"}, {"seconds": 0.5}, {"screenshot": ")" +
                                         pause + R"("}]})"),
                             err),
                  0)
            << err.str();
        // The earlier answer describes the loading screen, so the elements are asked for again now
        // that the pause window is open.
        ui = driver.Ask("ui");
        ExpectOnScreen(FindElement(ui, "Resume"), w, h);
        ExpectOnScreen(FindElement(ui, "Menu"), w, h);
        ExpectOnScreen(FindElement(ui, "Title"), w, h);
        // Only the files' presence is checked; how the pictures look is left to the person viewing
        // them.
        EXPECT_TRUE(std::filesystem::exists(loading));
        EXPECT_TRUE(std::filesystem::exists(pause));
        std::cout << "[ screenshots ] " << loading << " " << pause << "\n";
    }
    // The opener is global and outlives the hosts, so it is cleared for whatever test runs next in
    // this process.
    game::ScreenLoading::SetMainMenuOpener({});
}

}  // namespace
