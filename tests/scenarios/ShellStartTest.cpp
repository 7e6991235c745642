// The game's start as a player sees it, through the driver: the loading bar, the menu, a mode and
// back, pause, messages and the back key.
#include <gtest/gtest.h>

#include "scenarios/ShellScenario.h"

#include "engine/assets/Template.h"
#include "game/audio/AudioManager.h"
#include "game/input/CameraCreator.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupManager.h"
#include "game/screens/PopupMessage.h"

namespace bb::scenario {
namespace {

using ShellStartTest = ShellScenario;
using Names = std::vector<std::string>;

// Two time jumps follow the bar: about 2.5 s in it must still be partway, and about 5.3 s in the
// menu must have taken its place. The Percent element has to be present first and gone afterwards,
// so a bar left behind the menu fails too.
TEST_F(ShellStartTest, FirstStartShowsTheLoadingBarThenTheMenu) {
    RunOk(R"([{"frames": 2}])");
    Json screen = Screen();
    EXPECT_EQ(screen["current"], "Loading");
    EXPECT_EQ(PopupNames(), Names{"PopupLoading"});
    EXPECT_EQ(SceneName(), "SceneLoading");
    RunOk(R"([{"seconds": 2.5}])");
    Json percent = Element("Percent");
    ASSERT_FALSE(percent.is_null());
    // Cuts off the ten characters of "Loading..." and reads the number after them, so
    // "Loading...40" gives 40. std::stoi stops at the first character that is not a digit, but
    // throws if no digit follows the prefix.
    int shown = std::stoi(percent["text"].get<std::string>().substr(std::string("Loading...").size()));
    // Both bounds are exclusive, so 26 to 61 pass. The wide range checks that the bar is partway
    // without fixing its exact pace.
    EXPECT_GT(shown, 25);
    EXPECT_LT(shown, 62);

    RunOk(R"([{"seconds": 2.8}])");
    EXPECT_EQ(PopupNames(), Names{"PopupMenu"});
    EXPECT_FALSE(Element("MapCity").is_null());
    EXPECT_TRUE(Element("Percent").is_null());
    // Every shipped template read cleanly, each under a name of its own.
    const auto& templateErrors = TemplateLibrary::Instance().errors();
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(templateErrors.empty()) << templateErrors.front();
}

// The way back shows the same Loading screen as the first start; what differs is that "last" is
// now "Main" and that PopupMenu is up after two frames instead of PopupLoading.
TEST_F(ShellStartTest, ComingBackFromAModeShowsTheMenuAtOnce) {
    ReachMenu();
    // kFirstSandboxPopups is spliced into the middle of a JSON array, so it has to hold bare steps
    // without brackets; the comma before it and the "]" after it come from here.
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}, )" + std::string(kFirstSandboxPopups) + "]");
    EXPECT_EQ(SceneName(), "MapCity");
    EXPECT_EQ(Screen()["current"], "Main");
    EXPECT_TRUE(PopupNames().empty());
    RunOk(R"([{"press": "Back"}, {"frames": 2}])");
    Json screen = Screen();
    EXPECT_EQ(screen["current"], "Loading");
    EXPECT_EQ(screen["last"], "Main");
    EXPECT_EQ(PopupNames(), Names{"PopupMenu"});  // no second loading bar
    EXPECT_EQ(SceneName(), "SceneLoading");
}

// The scale is set to 0.2 before pausing, so the end value of 1 shows that closing the popup sets
// the normal speed and does not bring back the earlier one.
TEST_F(ShellStartTest, PauseStopsTimeAndClosingRestoresScaleOne) {
    ReachMenuQuickly();
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}, )" + std::string(kFirstSandboxPopups) +
          R"(, {"timescale": 0.2}, {"press": "Pause"}, {"frames": 2}])");
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(PopupNames(), Names{"PopupPause"});
    // Game time is compared exactly across one second of frames: at scale 0 it must not advance at
    // all, so no tolerance is given.
    double before = Ask("time")["time"].get<double>();
    RunOk(R"([{"seconds": 1}])");
    EXPECT_EQ(Ask("time")["time"].get<double>(), before);
    RunOk(R"([{"press": "Resume"}, {"frames": 1}])");
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(PopupNames().empty());
}

// The same key is tried on both kinds of popup: PopupMenu must survive it, PopupPause must close.
// The last check on "Main" makes sure that the key closed only the popup and did not also leave
// the map.
TEST_F(ShellStartTest, TheBackKeyClosesTheTopPopupUnlessItIsModal) {
    ReachMenuQuickly();
    RunOk(R"([{"key": "Escape"}, {"frames": 2}])");
    EXPECT_EQ(PopupNames(), Names{"PopupMenu"});  // the menu is modal
    RunOk(R"([{"press": "MapDesert"}, {"frames": 2}, )" + std::string(kFirstSandboxPopups) +
          R"(, {"press": "Pause"}, {"frames": 2}, {"key": "Escape"}, {"frames": 2}])");
    EXPECT_TRUE(PopupNames().empty());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(Screen()["current"], "Main");
}

// The second message comes one frame after the first, while the first is still up. The popup list
// must name PopupMessage once, and the text must be that of the newer one.
TEST_F(ShellStartTest, ASecondMessageReplacesTheFirst) {
    ReachMenuQuickly();
    game::PopupMessage::Create("Limited Unit", Color::FromBytes(255, 0, 0), 3);
    RunOk(R"([{"frames": 1}])");
    game::PopupMessage::Create("Your Flopsy Coins are not enough", Color::FromBytes(255, 255, 255), 2.5f);
    RunOk(R"([{"frames": 1}])");
    EXPECT_EQ(PopupNames(), (Names{"PopupMenu", "PopupMessage"}));
    Json caption = Element("Caption");
    ASSERT_FALSE(caption.is_null());
    EXPECT_EQ(caption["text"], "Your Flopsy Coins are not enough");
    RunOk(R"([{"seconds": 0.3}])");
    int captions = 0;
    // Each comparison adds 0 or 1. The captions are counted because Element looks one up by name
    // and would not show that a second one is still drawn.
    for (const Json& e : Ask("ui")) captions += e["name"] == "Caption";
    EXPECT_EQ(captions, 1);  // the first has gone
}

TEST_F(ShellStartTest, WithoutNetworkTheMenuOpensAtOnce) {
    game::NetworkReachability::SetOverride(false);  // the bar starts at the first frame
    RunOk(R"([{"frames": 2}])");
    EXPECT_EQ(PopupNames(), Names{"PopupMenu"});
    // The override is set through a static call and not on the host, so it is cleared here for
    // later tests in the same process. The check above is an EXPECT, which carries on after a
    // failure; an ASSERT would return before this line.
    game::NetworkReachability::SetOverride(std::nullopt);
}

TEST_F(ShellStartTest, TheFrameRateLabelHasACornerOfItsOwn) {
    ReachMenuQuickly();
    RunOk(R"([{"key": "F3"}, {"seconds": 1.1}])");
    // The check runs in three places, and SCOPED_TRACE names the place in a failure. A failed
    // ASSERT inside the lambda leaves only the lambda, so the other places are still checked.
    auto expectAlone = [&](const char* where) {
        SCOPED_TRACE(where);
        Json label = Element("FPs");
        ASSERT_FALSE(label.is_null()) << "F3 shows the label";
        const Json& r = label["rect"];
        float x = r[0], y = r[1], w = r[2], h = r[3];
        int others = 0;
        for (const Json& e : Ask("ui")) {
            if (e["name"] == "FPs") continue;
            ++others;
            const Json& o = e["rect"];
            float ox = o[0], oy = o[1], ow = o[2], oh = o[3];
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Touching edges count as apart: a label from x 0 to 50 and an element starting at x
            // 50 give 50 <= 50.
            bool apart = x + w <= ox || ox + ow <= x || y + h <= oy || oy + oh <= y;
            EXPECT_TRUE(apart) << "the label covers " << e["name"] << " " << o.dump();
        }
        // Without this an empty interface list would pass, as the loop would have compared
        // nothing.
        EXPECT_GT(others, 0);
    };
    expectAlone("main menu");
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}, )" + std::string(kFirstSandboxPopups) + "]");
    expectAlone("a sandbox map");
    RunOk(R"([{"press": "Pause"}, {"frames": 2}])");
    expectAlone("the pause window");
}

// The sound manager starts with the game's persistent objects: the menu's click sounds, and the
// manager is still there in the map.
TEST_F(ShellStartTest, AMenuClickSoundsThroughTheShippedStartUp) {
    ReachMenuQuickly();
    // Empties the log once the menu is reached, so the count below covers only the press on
    // MapCity and what follows it.
    host->audio().ClearPlayLog();
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    const Json audio = Ask("audio");
    int clicks = 0;
    for (const Json& play : audio["plays"])
        if (play["clip"].get<std::string>().find("SFX_ButtonClicked") != std::string::npos) {
            ++clicks;
            EXPECT_TRUE(play["found"].get<bool>());
        }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(SceneName(), "MapCity");
    EXPECT_TRUE(game::AudioManager::Instance()) << "it lives across scene changes";
}

// Going back to the menu from a map with popups open, shown or hidden, leaves only the menu.
TEST_F(ShellStartTest, BackToTheMenuClearsEveryPopupShownOrHidden) {
    ReachMenuQuickly();
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    DismissSandboxPopups();
    game::PopupMessage* kept = game::PopupMessage::Create("Limited Unit", Color::FromBytes(255, 0, 0), 3);
    ASSERT_TRUE(kept);
    kept->hideIsDestroy = false;  // hidden, kept for later
    kept->Hide();
    RunOk(R"([{"press": "Pause"}, {"frames": 2}])");
    // The hidden message still exists but is not in this list, which is why the end of the test
    // walks the manager's children instead of trusting PopupNames.
    ASSERT_EQ(PopupNames(), Names{"PopupPause"});
    RunOk(R"([{"press": "Menu"}, {"frames": 2}])");
    EXPECT_EQ(SceneName(), "SceneLoading");
    EXPECT_EQ(PopupNames(), Names{"PopupMenu"});
    EXPECT_EQ(TimeScale(), 1);
    Names alive;
    for (Transform* child : game::PopupManager::Instance()->transform().children())
        if (!child->gameObject()->IsDestroying()) alive.push_back(child->gameObject()->name);
    // Children already marked for destruction are skipped above, so the one left is the menu.
    EXPECT_EQ(alive.size(), 1u) << "the hidden message went too";
}

// The creator scene carries the camera aimer.
TEST_F(ShellStartTest, TheCreatorSceneAimsItsCamera) {
    ReachMenuQuickly();
    RunOk(R"([{"press": "Creator"}, {"frames": 2}])");
    EXPECT_EQ(SceneName(), "CreatorScene");
    game::CameraCreator* aimer = game::CameraCreator::Instance();
    ASSERT_TRUE(aimer);
    aimer->SetTarget({2, 3});
    Json camera = Ask("camera");
    ASSERT_FALSE(camera.is_null());
    // No frames are requested after SetTarget, so the new aim must show at once: the target (2, 3)
    // becomes the camera's x and y, while z is -10.
    EXPECT_EQ(camera["position"], Json::array({2, 3, -10}));
}

}  // namespace
}  // namespace bb::scenario
