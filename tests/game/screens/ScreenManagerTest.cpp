// The screen side of GUIManager: showing screens, scene changes with the time scale reset, the
// menu background, the pointer test and the coin counter.
#include <gtest/gtest.h>

#include "ShellScreenWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"

namespace game::shelltest {
namespace {

using ScreenManagerTest = ShellScreenWorld;

// Gives null both for a null screen and for a screen of another class, so an ASSERT_TRUE on the
// result catches either case.
ProbeScreen* Probe(ScreenBase* s) {
    return dynamic_cast<ProbeScreen*>(s);
}

// Follows the activation counts through the sequence A, A, B, A. ProbeA reaches 1, 2 and then 3
// activations on one and the same copy, which shows that leaving a screen deactivates it and does
// not destroy it.
TEST_F(ScreenManagerTest, SetScreenSwitchesAndTheCurrentNameOnlyActivatesAgain) {
    int callbacks = 0;
    ProbeScreen* a = Probe(gui->SetScreen("ProbeA", [&] { ++callbacks; }));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().parent(), gui->ScreenContainerTransform());
    EXPECT_EQ(gui->CurrentScreen(), "ProbeA");
    EXPECT_EQ(gui->LastScreen(), "");
    EXPECT_EQ(a->actives, 1);

    // The same name again: OnActive once more, no OnDeactive, LastScreen untouched.
    EXPECT_EQ(gui->SetScreen("ProbeA", [&] { ++callbacks; }), a);
    EXPECT_EQ(a->actives, 2);
    EXPECT_EQ(a->deactives, 0);
    EXPECT_EQ(gui->LastScreen(), "");
    EXPECT_EQ(callbacks, 2);

    ProbeScreen* b = Probe(gui->SetScreen("ProbeB"));
    ASSERT_TRUE(b);
    EXPECT_EQ(a->deactives, 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(gui->CurrentScreen(), "ProbeB");
    EXPECT_EQ(gui->LastScreen(), "ProbeA");

    // Back to a loaded screen: the same copy comes back active.
    EXPECT_EQ(gui->SetScreen("ProbeA"), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->actives, 3);
    EXPECT_EQ(b->deactives, 1);
    EXPECT_EQ(gui->LastScreen(), "ProbeB");
}

// The lookup has to fail before the current screen is touched: ProbeA gets no OnDeactive, stays
// active and keeps its name as the current screen.
TEST_F(ScreenManagerTest, AMissingScreenShowsNothingAndKeepsTheCurrentOne) {
    ProbeScreen* a = Probe(gui->SetScreen("ProbeA"));
    EXPECT_EQ(gui->SetScreen("NoSuchScreen"), nullptr);
    EXPECT_EQ(gui->CurrentScreen(), "ProbeA");
    EXPECT_EQ(a->deactives, 0);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(ScreenManagerTest, ClearScreenDestroysTheCopiesAndForgetsThem) {
    bb::Ref<ScreenBase> a = gui->SetScreen("ProbeA");
    gui->SetScreen("ProbeB");
    gui->ClearScreen();
    // The manager forgets the screens at once, while the objects disappear with the next frame.
    // That is why GetScreen is checked before the frame and the reference after it.
    EXPECT_EQ(gui->GetScreen("ProbeA"), nullptr);
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(gui->ScreenContainerTransform()->children().empty());
    ScreenBase* again = gui->SetScreen("ProbeA");
    ASSERT_TRUE(again);
    // A count of 1 proves that this is a new copy, since the counter starts at zero in every
    // ProbeScreen. A reused one would show 2.
    EXPECT_EQ(Probe(again)->actives, 1);
}

// One row of the scene change table: the label for failure output, the call to make, and the scene
// and screen expected afterwards. The call is a plain function pointer, so a lambda used here
// cannot capture anything and receives the manager as its argument.
struct SceneChange {
    const char* what;
    void (*go)(GUIManager&);
    const char* scene;
    const char* screen;
};

TEST_F(ScreenManagerTest, EverySceneChangeShowsItsScreenAndResetsTheTimeScale) {
    const SceneChange changes[] = {
        {"battle mode", [](GUIManager& g) { g.GoToBattleMode(); }, kSceneBattleMode, kScreenBattleMode},
        {"creator", [](GUIManager& g) { g.GoToCreator(); }, kSceneCreator, kScreenCreator},
        {"customize", [](GUIManager& g) { g.GoToCustomizes(); }, kSceneCustomizes, kScreenCustomizes},
    };
    // Empty scenes under the expected names let each change complete without the content of the
    // real ones.
    for (const SceneChange& c : changes) engine.RegisterScene(c.scene, [](bb::Scene&) {});
    for (const SceneChange& c : changes) {
        SCOPED_TRACE(c.what);
        // Set anew for every row, because the previous change has already put the scale back to 1
        // and a missing reset would otherwise go unnoticed.
        bb::Time::SetTimeScale(0.2f);
        c.go(*gui);
        EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
        EXPECT_EQ(gui->CurrentScreen(), c.screen);  // the shipped placeholder screens load
        ASSERT_TRUE(gui->GetScreen(c.screen));
        // The time scale and the current screen change inside the call, but the new scene becomes
        // active with the next frame. Checks on the scene therefore have to come after it.
        Frames(1);
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_TRUE(gui->GetScreen(c.screen)->gameObject()->activeInHierarchy());  // it survived the change
    }
    // The last row went to the customize screen, so battle mode must read false again although the
    // first row had entered it.
    EXPECT_TRUE(gui->IsBattleMode() == false);
    gui->GoToBattleMode();
    EXPECT_TRUE(gui->IsBattleMode());
}

TEST_F(ScreenManagerTest, GotoBattleRemembersTheMapAndShowsTheSandboxScreen) {
    engine.RegisterScene("MapProbe", [](bb::Scene&) {});
    // Starts from a stopped game, as after a pause, so the reset to 1 is tested from zero as well
    // as from slow motion.
    bb::Time::SetTimeScale(0);
    gui->GotoBattle("MapProbe");
    EXPECT_EQ(gui->CurrentMapName(), "MapProbe");
    EXPECT_EQ(gui->CurrentScreen(), kScreenMain);
    EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
    Frames(1);
    EXPECT_EQ(engine.activeSceneName(), "MapProbe");
}

// Resuming sets the scale to 1 and does not bring back the 0.2 that was in force before the pause.
TEST_F(ScreenManagerTest, PauseAndResumeSetTheTimeScale) {
    bb::Time::SetTimeScale(0.2f);
    gui->PauseGame();
    EXPECT_FLOAT_EQ(bb::Time::timeScale(), 0);
    gui->ResumeGame();
    EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
}

TEST_F(ScreenManagerTest, MenuBackgroundShowsAndHides) {
    bb::GameObject* bg = bb::CreateUiObject("BgMenu", &gui->GUICanvas->transform(), "stretch");
    bg->SetActive(false);
    gui->BgMenu = bg;
    gui->SetBgMenu(true);
    EXPECT_TRUE(gui->IsBgMenuShown());
    gui->SetBgMenu(false);
    EXPECT_FALSE(bg->activeSelf());
}

TEST_F(ScreenManagerTest, ThePointerIsOverTheInterfaceOnlyAboveAnElementThatTakesTouches) {
    bb::GameObject* button = bb::CreateUiObject("Panel", &gui->GUICanvas->transform(), "bottomLeft");
    button->layer = GUIManager::kInterfaceLayer;
    bb::AddImage(*button);
    // The layout has to be computed before worldRect is read, or the pointer would be aimed at a
    // rectangle that is not up to date. Each pointer move is then followed by a frame so that the
    // input and event systems can take it in.
    bb::UpdateCanvasLayouts();
    Frames(1);
    bb::Rect r = button->GetComponent<bb::RectTransform>()->worldRect();
    input.MovePointer(r.center());
    Frames(1);
    EXPECT_TRUE(GUIManager::IsPointerOverInterface());
    input.MovePointer({r.xMax() + 300, r.yMax() + 300});
    Frames(1);
    EXPECT_FALSE(GUIManager::IsPointerOverInterface());
}

// The start value appears at once. After 0.3 s of game time the label must be strictly between 100
// and 160, and after 0.7 s it must show the end value exactly. The paused second before that
// counts for nothing.
TEST_F(ScreenManagerTest, TheCountingLabelRunsInGameTimeAndStopsAtTheEnd) {
    bb::GameObject* go = bb::CreateUiObject("Coins", &gui->GUICanvas->transform());
    bb::Text* label = bb::AddText(*go, "");
    gui->SetUIResource(100, 160, label);
    EXPECT_EQ(label->text, "100");
    bb::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(label->text, "100");  // paused: the count waits
    bb::Time::SetTimeScale(1);
    Seconds(0.3f);
    int mid = std::stoi(label->text);
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 160);
    Seconds(0.4f);
    EXPECT_EQ(label->text, "160");
}

TEST_F(ScreenManagerTest, TheCoinFliesToTheLabelInRealTimeThenTheLabelCounts) {
    bb::GameObject* cam = bb::GameObject::Create("Main Camera");
    // The coin's start on the screen is worked out from a world position, which needs a main
    // camera. The test without one covers the other path.
    cam->tag = "MainCamera";
    cam->transform().SetPosition(bb::Vec3{0, 0, -10});
    cam->AddComponent<bb::Camera>();
    gui->CoinTemplate = bb::TemplateLibrary::Instance().Find("UI/Coin");
    ASSERT_TRUE(gui->CoinTemplate);
    bb::GameObject* go = bb::CreateUiObject("Coins", &gui->GUICanvas->transform(), "topRight");
    bb::Text* label = bb::AddText(*go, "40");
    bb::UpdateCanvasLayouts();
    bb::Time::SetTimeScale(0);  // the flight runs in real time; the count waits for game time
    gui->TakeCoin({0, 0, 0}, 40, 41, label);
    bb::GameObject* coin = nullptr;
    // The flying coin is not returned by TakeCoin, so it is looked up among the canvas children by
    // name. The label's own object is called Coins and matches the same prefix, hence the extra
    // comparison with go.
    for (bb::Transform* child : gui->GUICanvas->transform().children())
        if (child->gameObject()->name.starts_with("Coin") && child->gameObject() != go)
            coin = child->gameObject();
    ASSERT_TRUE(coin);
    bb::Vec3 start = coin->transform().position();
    // Half of the 1920 pixel width is 960. The start is scattered by up to RangeRandom around it,
    // and half a pixel is allowed for rounding.
    EXPECT_LT(std::abs(start.x - 960),
              gui->RangeRandom + 0.5f);  // the world origin is the middle of the screen
    Seconds(1.25f);
    // Accepts a coin that is inactive as well as one that is being destroyed. The label still
    // shows 40 because the count that follows the flight needs game time, which is stopped.
    EXPECT_FALSE(coin->activeInHierarchy() && !coin->IsDestroying());  // back to its pool
    EXPECT_EQ(label->text, "40");
    bb::Time::SetTimeScale(1);
    Seconds(0.7f);
    EXPECT_EQ(label->text, "41");
}

// With no camera there is no flight to wait for, so 0.7 s of game time is enough for the count
// alone to finish.
TEST_F(ScreenManagerTest, WithoutACameraTheCoinCountsAtOnce) {
    bb::GameObject* go = bb::CreateUiObject("Coins", &gui->GUICanvas->transform());
    bb::Text* label = bb::AddText(*go, "");
    gui->TakeCoin({0, 0, 0}, 5, 6, label);
    Seconds(0.7f);
    EXPECT_EQ(label->text, "6");
}

}  // namespace
}  // namespace game::shelltest
