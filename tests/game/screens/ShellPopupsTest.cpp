// The shell's own popups: loading bar, message, pause and player information, with their shipped
// templates.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "ShellScreenWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/PopupInformation.h"
#include "game/screens/PopupLoading.h"
#include "game/screens/PopupMessage.h"
#include "game/screens/PopupPause.h"

namespace game::shelltest {
namespace {

using ShellPopupsTest = ShellScreenWorld;

// 0.125 and 0.375 are exact in binary and give true ties: 12.5 goes to 12 and 37.5 to 38. A fill
// of 0.999 is 99.9 percent and already reads 100 before the bar is full.
TEST(PopupLoadingLabel, RoundsThePercentHalvesToEven) {
    struct Case {
        float fill;
        const char* label;
    };
    for (Case c : {Case{0, "Loading...0%"}, Case{0.125f, "Loading...12%"}, Case{0.375f, "Loading...38%"},
                   Case{0.62f, "Loading...62%"}, Case{0.999f, "Loading...100%"}, Case{1, "Loading...100%"}})
        EXPECT_EQ(PopupLoading::LabelFor(c.fill), c.label) << c.fill;
}

// The bar moves in two stages. It reaches 0.62 after four seconds, so 0.31 after two, and covers
// the remaining 0.38 in the fifth second, so it stands at 0.62 + 0.19 = 0.81 after 4.5 s.
TEST_F(ShellPopupsTest, TheLoadingBarFillsInFiveSecondsThenOpensTheMenu) {
    PopupLoading* loading = PopupLoading::Create();
    ASSERT_TRUE(loading);
    bb::UiImage* fill = loading->loadingProgress.Get();
    bb::Text* label = loading->text.Get();
    ASSERT_TRUE(fill && label && loading->Icon);
    EXPECT_EQ(label->text, "Loading...0%");
    bb::Vec3 iconStart = loading->Icon->localPosition();
    Seconds(1);
    EXPECT_NEAR(loading->Icon->localPosition().y - iconStart.y, loading->size * loading->unitSize,
                1);  // top of the jump
    // The icon's jump lasts two seconds: the highest point comes after one, and after two it has
    // moved sideways by the full jump distance.
    Seconds(1);
    EXPECT_NEAR(fill->fillAmount, 0.31f, 0.01f);
    EXPECT_EQ(label->text, PopupLoading::LabelFor(fill->fillAmount));
    EXPECT_NEAR(loading->Icon->localPosition().x - iconStart.x, loading->jumpDistance * loading->unitSize, 1);
    Seconds(2);
    EXPECT_NEAR(fill->fillAmount, 0.62f, 0.01f);
    EXPECT_EQ(menusOpened, 0);
    Seconds(0.5f);
    EXPECT_NEAR(fill->fillAmount, 0.81f, 0.01f);
    // Brings the total to 5.05 s, just past the end of the bar. The menu must have opened exactly
    // once and the popup must have closed itself.
    Seconds(0.55f);
    EXPECT_EQ(menusOpened, 1);
    EXPECT_FALSE(PopupLoading::instance);
    EXPECT_TRUE(PopupManager::Instance()->ActivePopups().empty());
}

// The menu opener runs inside Create, so no frame is needed before the checks, and no popup may
// remain in the active list.
TEST_F(ShellPopupsTest, WithoutNetworkTheBarIsSkippedAndTheMenuOpensAtOnce) {
    NetworkReachability::SetOverride(false);
    PopupLoading::Create();
    EXPECT_EQ(menusOpened, 1);
    EXPECT_TRUE(PopupManager::Instance()->ActivePopups().empty());
}

// Relies on SetUp having called ResetRun, because the memory of the first activation is static and
// outlives a single screen or test.
TEST_F(ShellPopupsTest, TheLoadingScreenShowsTheBarOnlyOnTheFirstActivation) {
    ASSERT_TRUE(gui->SetScreen(kScreenLoading));
    EXPECT_TRUE(PopupLoading::instance);
    EXPECT_EQ(menusOpened, 0);
    EXPECT_EQ(GUIManager::targetFrameRate, 60);
    // Another screen is shown in between so that the loading screen is really left and entered
    // again. The second activation calls the menu opener, and the one loading popup that can be
    // found is still the one in instance.
    gui->SetScreen("ProbeA");
    gui->SetScreen(kScreenLoading);  // back from a mode: the menu, no second bar
    EXPECT_EQ(menusOpened, 1);
    EXPECT_EQ(PopupManager::Instance()->FindShown<PopupLoading>(), PopupLoading::instance.Get());
}

TEST_F(ShellPopupsTest, TheBackActionDoesNotCutTheLoadingBarShort) {
    PopupLoading::Create();
    input.KeyPress(SDLK_ESCAPE);
    Frames(2);
    EXPECT_TRUE(PopupLoading::instance);
    EXPECT_EQ(menusOpened, 0);
}

// The replaced message ignores its own delay of 3 s: it is still there after 0.1 s and gone after
// 0.25 s. The second keeps its full 2.5 s, and the waits add up to 0.1 + 0.15 + 2.3 = 2.55 s.
TEST_F(ShellPopupsTest, ASecondMessageReplacesTheFirstWhichGoesLater) {
    bb::Color red = bb::Color::FromBytes(255, 0, 0);
    PopupMessage* first = PopupMessage::Create("Limited Unit", red, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Caption->text, "Limited Unit");
    EXPECT_EQ(first->Caption->color, red);
    // Needed because first will be destroyed during the waits. The reference then turns false,
    // whereas the plain pointer could not be asked.
    bb::Ref<PopupMessage> firstRef(first);
    PopupMessage* second =
        PopupMessage::Create("Your Flopsy Coins are not enough", bb::Color::FromBytes(255, 255, 255), 2.5f);
    EXPECT_EQ(PopupMessage::instance.Get(), second);
    EXPECT_EQ(PopupManager::Instance()->FindShown<PopupMessage>(), second);
    Seconds(0.1f);
    EXPECT_TRUE(firstRef);  // still on screen for a moment
    Seconds(0.15f);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(second->IsShown());
    Seconds(2.3f);
    EXPECT_FALSE(PopupMessage::instance);
}

TEST_F(ShellPopupsTest, AReplacedMessageGoesEvenAcrossASceneChange) {
    engine.RegisterScene("Elsewhere", [](bb::Scene&) {});
    bb::Ref<PopupMessage> first = PopupMessage::Create("one", bb::Color::FromBytes(255, 255, 255), 3);
    PopupMessage::Create("two", bb::Color::FromBytes(255, 255, 255), 3);
    // The scene is changed while the removal of the first message is still pending. That removal
    // must go through regardless, and the second message must outlive the change.
    engine.LoadScene("Elsewhere");
    Seconds(0.3f);
    EXPECT_EQ(engine.activeSceneName(), "Elsewhere");
    EXPECT_FALSE(first);
    EXPECT_TRUE(PopupMessage::instance);
}

// A delay of 0 selects DelayNormal. The delay runs in game time: waiting longer than it while
// paused uses up nothing, after which normal - 0.2 s is too short and another 0.3 s is enough.
TEST_F(ShellPopupsTest, AMessageStaysWhileTheGameIsPausedAndZeroMeansTheNormalDelay) {
    PopupMessage* message = PopupMessage::Create("Paused", bb::Color::FromBytes(255, 255, 255), 0);
    ASSERT_TRUE(message);
    float normal = message->DelayNormal;
    bb::Time::SetTimeScale(0);
    Seconds(normal + 1);
    EXPECT_TRUE(message->IsShown());
    bb::Time::SetTimeScale(1);
    Seconds(normal - 0.2f);
    EXPECT_TRUE(message->IsShown());
    Seconds(0.3f);
    EXPECT_FALSE(PopupMessage::instance);
}

// The two waits bracket the two seconds: the message is still present after 1.9 s and gone after
// 2.1 s.
TEST_F(ShellPopupsTest, NotiMessageShowsRedForTwoSeconds) {
    ProbePopup* probe = Open("ProbeOne");
    probe->NotiMessage("Not now");
    PopupMessage* message = PopupMessage::instance.Get();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Caption->text, "Not now");
    EXPECT_EQ(message->Caption->color, bb::Color::FromBytes(255, 0, 0));
    Seconds(1.9f);
    EXPECT_TRUE(PopupMessage::instance);
    Seconds(0.2f);
    EXPECT_FALSE(PopupMessage::instance);
}

TEST_F(ShellPopupsTest, PauseStopsTimeAnimatesInRealTimeAndClosingAlwaysRestoresOne) {
    // Runs from normal speed and from slow motion. Both must end at 1, so closing does not restore
    // the earlier scale of 0.2.
    for (float before : {1.0f, 0.2f}) {
        SCOPED_TRACE(before);
        bb::Time::SetTimeScale(before);
        PopupPause* pause = PopupPause::Create();
        ASSERT_TRUE(pause);
        EXPECT_FLOAT_EQ(bb::Time::timeScale(), 0);
        double gameTime = engine.time().time;
        // Seconds feeds the engine real time. The panel, the header and the backdrop must reach
        // their final state in 0.4 s although the game clock does not advance at all.
        Seconds(0.4f);
        EXPECT_DOUBLE_EQ(engine.time().time, gameTime);  // the world stands still
        EXPECT_NEAR(pause->Deep->color.a, PopupPause::kDeepAlpha, 0.001f);
        EXPECT_NEAR(pause->Bg->position().x, pause->BgPivot->position().x, 0.5f);
        EXPECT_NEAR(pause->Bg->position().y, pause->BgPivot->position().y, 0.5f);
        EXPECT_NEAR(pause->Header->position().y, pause->HeaderPivot->position().y, 0.5f);
        pause->OnCloseBtnClick();
        EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
        Frames(1);
        EXPECT_FALSE(PopupPause::instance);
    }
}

// The key has to work while the time scale is 0, otherwise a paused game could not be left this
// way.
TEST_F(ShellPopupsTest, TheBackKeyClosesThePauseAndResumes) {
    PopupPause::Create();
    input.KeyPress(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(PopupPause::instance);
    EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
}

TEST_F(ShellPopupsTest, BackToMenuFromThePauseGoesToTheLoadingScreen) {
    engine.RegisterScene(kSceneLoading, [](bb::Scene&) {});
    // Makes the coming activation count as the first of the run, so the loading screen brings up
    // its bar instead of going straight to the menu.
    ScreenLoading::ResetRun();
    PopupPause* pause = PopupPause::Create();
    pause->OnBackToMenu();
    EXPECT_EQ(gui->CurrentScreen(), kScreenLoading);
    EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
    Frames(1);
    EXPECT_EQ(engine.activeSceneName(), kSceneLoading);
    EXPECT_FALSE(PopupPause::instance);
}

TEST_F(ShellPopupsTest, TheBirthYearGoesAnyWayAndTheAnswerIsStoredOnce) {
    int after = 0;
    // The callback is held in static state and refers to a local counter, so it is cleared again
    // at the end of the test.
    PopupInformation::SetAfterClose([&] { ++after; });
    PopupInformation* info = PopupInformation::Create();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->TableBorn->activeSelf());
    EXPECT_FALSE(info->TableSex->activeSelf());
    EXPECT_EQ(info->ValueBorn->text, "2024");
    // Written directly to get from 2024 to the edge of zero without thousands of steps. Two steps
    // down lead from 1 to -1, and one step up gives 0.
    info->currentValueBorn = 1;
    info->DownBorn();
    info->DownBorn();
    EXPECT_EQ(info->currentValueBorn, -1);  // no lower limit
    EXPECT_EQ(info->ValueBorn->text, "-1");
    info->UpBorn();
    EXPECT_EQ(info->ValueBorn->text, "0");
    info->ApplyBornAndApcet();
    EXPECT_FALSE(info->TableBorn->activeSelf());
    EXPECT_TRUE(info->TableSex->activeSelf());
    info->SelectedSex(1);
    EXPECT_EQ(prefs.store().GetString(PopupInformation::kStoreKey), "true");
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(info->IsShown());

    // With a value already under the key, a second answer must leave it alone. The other choice,
    // 0, is used here, and the stored text still reads as it was.
    prefs.store().SetString(PopupInformation::kStoreKey, "kept");
    PopupInformation::Create()->SelectedSex(0);
    EXPECT_EQ(prefs.store().GetString(PopupInformation::kStoreKey), "kept");
    PopupInformation::SetAfterClose({});
}

}  // namespace
}  // namespace game::shelltest
