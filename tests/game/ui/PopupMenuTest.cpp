// The main menu: one menu at a time, every entry leads to its scene and screen with the time scale
// back to 1, car mode opens its popup, the shop only clicks. Buttons are pressed through the
// driver's press so the template's bindings are checked too. Also renders the menu at a desktop
// and a phone size (menu_<w>x<h>.png in the build folder) for a person to look at.
#include "game/creator/CreatorTypes.h"
#include "game/creator/CustomizeTypes.h"
#include "game/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundTypes.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenTypes.h"
#include "game/ui/MenuTypes.h"
#include "game/ui/PopupCarMode.h"

namespace game {
namespace {

struct Entry {
    const char* button;
    const char* scene;
    const char* screen;
    bool closesMenu;
};

const Entry kEntries[] = {
    {"MapCity", "MapCity", kScreenMain, true},
    {"MapDesert", "MapDesert", kScreenMain, true},
    {"MapSnow", "MapSnow", kScreenMain, true},
    {"Creator", kSceneCreator, kScreenCreator, true},
    {"Customize", kSceneCustomizes, kScreenCustomizes, true},
    {"BattleMode", kSceneBattleMode, kScreenBattleMode, true},  // closed by the battle screen as it starts
};

class PopupMenuTest : public ::testing::Test {
protected:
    bb::Engine engine;
    bb::Audio audio{bb::Audio::Options{.silent = true}};
    GUIManager* gui = nullptr;

    void SetUp() override {
        bb::RegisterUiTypes();
        bb::RegisterRenderTypes();
        bb::RegisterPhysicsTypes();
        bb::RegisterAudioTypes();
        RegisterPoolTypes();
        RegisterSaveTypes();
        RegisterResourceTypes();
        RegisterScreenTypes();
        RegisterCreatorTypes();  // the creator's screen is the shipped one
        RegisterCustomizeTypes();  // the customize screen's controller
        RegisterSoundTypes();
        RegisterMenuTypes();
        bb::InstallSceneLoader(engine);
        bb::Screen::SetSize(1920, 1080);
        for (const Entry& e : kEntries) StandInWhereMissing(e.scene, e.screen);
        bb::GameObject* shell = bb::GameObject::Create("GuiManager");
        gui = shell->AddComponent<GUIManager>();
        engine.RunFrames(1);  // no container yet: the manager does not start the loading screen
        bb::GameObject* container = bb::GameObject::Create("ScreenContainer", &shell->transform());
        container->AddComponent<bb::Canvas>();
        gui->ScreenContainer = container;
        // The game starts the sound manager with its start-up scene (ShellStartTest plays a click
        // through it); this shell without that scene makes its own from the same template.
        const bb::Template* sounds = bb::TemplateLibrary::Instance().Find("Shell/AudioManager");
        ASSERT_TRUE(sounds);
        bb::Instantiate(*sounds);
    }
    void TearDown() override { bb::Screen::SetSize(1280, 720); }

    // Scenes and screens of later modes may not exist yet; empty ones stand in for them.
    void StandInWhereMissing(const std::string& scene, const std::string& screen) {
        if (!engine.HasScene(scene)) engine.RegisterScene(scene, [](bb::Scene&) {});
        std::string path = std::string(GUIManager::kScreenTemplateFolder) + screen;
        if (!bb::TemplateLibrary::Instance().Find(path))
            bb::TemplateLibrary::Instance().Add(
                path, bb::Json::parse(R"({"name": "Screen)" + screen +
                                      R"(", "components": [{"type": "RectTransform", "preset": "stretch"},
                                          {"type": "ScreenBase"}]})"));
    }
    int MenusAlive() {
        int n = 0;
        for (bb::Transform* child : PopupManager::Instance()->transform().children())
            if (auto* menu = child->gameObject()->GetComponent<PopupMenu>(); menu && !menu->IsDestroying())
                ++n;
        return n;
    }
    bb::PressResult Press(const std::string& name) {
        bb::UpdateCanvasLayouts();
        return bb::PressElement(name);
    }
    int Clicks() const { return audio.CountPlays("Sounds/SFX_ButtonClicked"); }
};

TEST_F(PopupMenuTest, OpeningTwiceLeavesOneMenu) {
    PopupMenu* first = PopupMenu::Create();
    ASSERT_TRUE(first);
    PopupMenu* second = PopupMenu::Create();
    engine.RunFrames(1);
    EXPECT_EQ(MenusAlive(), 1);
    EXPECT_EQ(PopupMenu::instance.Get(), second);
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(PopupManager::Instance()->FindShown<PopupMenu>(), second);
}

TEST_F(PopupMenuTest, EveryEntryLoadsItsSceneAndScreenWithTimeScaleOne) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.button);
        PopupMenu::Create();
        engine.RunFrames(1);
        engine.time().timeScale = 0.2f;  // slow motion left over from the last mode
        int clicks = Clicks();
        bb::PressResult r = Press(e.button);
        ASSERT_TRUE(r.ok) << r.error;
        engine.RunFrames(1);
        EXPECT_EQ(engine.activeSceneName(), e.scene);
        EXPECT_EQ(gui->CurrentScreen(), e.screen);
        ASSERT_TRUE(gui->GetScreen(e.screen));
        EXPECT_TRUE(gui->GetScreen(e.screen)->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(bb::Time::timeScale(), 1);
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(MenusAlive(), e.closesMenu ? 0 : 1);
        if (e.closesMenu) {
            EXPECT_FALSE(PopupMenu::instance.Get());
        }
    }
    EXPECT_EQ(gui->CurrentMapName(), "MapSnow");
}

TEST_F(PopupMenuTest, CarModeOpensItsPopupOverTheMenuAndShopOnlyClicks) {
    PopupMenu::Create();
    engine.RunFrames(1);
    std::string scene = engine.activeSceneName();
    ASSERT_TRUE(Press("Shop").ok);
    engine.RunFrames(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(engine.activeSceneName(), scene);
    EXPECT_EQ(MenusAlive(), 1);

    ASSERT_TRUE(Press("CarMode").ok);
    engine.RunFrames(1);
    EXPECT_EQ(Clicks(), 2);
    ASSERT_TRUE(PopupCarMode::instance.Get());
    EXPECT_TRUE(PopupCarMode::instance->IsShown());
    EXPECT_TRUE(PopupMenu::instance->IsShown());
    // The popup covers the menu until it is closed.
    EXPECT_FALSE(Press("MapCity").ok);
    ASSERT_TRUE(Press("PopupCarMode/Panel/Close").ok);
    engine.RunFrames(1);
    EXPECT_FALSE(PopupCarMode::instance.Get());
    EXPECT_TRUE(PopupMenu::instance->IsShown());
    EXPECT_EQ(engine.activeSceneName(), scene);
}

TEST_F(PopupMenuTest, BackActionLeavesTheMenuOpen) {
    PopupMenu::Create();
    engine.RunFrames(1);
    PopupManager::Instance()->OnBackBtnClick();
    engine.RunFrames(1);
    EXPECT_EQ(MenusAlive(), 1);
}

TEST(PopupMenuLook, MenuRendersOnDesktopAndPhone) {
    bb::RegisterRenderTypes();
    bb::RegisterUiTypes();
    RegisterPoolTypes();
    RegisterSaveTypes();
    RegisterResourceTypes();
    RegisterScreenTypes();
    RegisterSoundTypes();
    RegisterMenuTypes();
    const bb::Template* menu = bb::TemplateLibrary::Instance().Find("Popups/PopupMenu");
    ASSERT_TRUE(menu);
    for (bb::Vec2 size : {bb::Vec2{1280, 720}, bb::Vec2{2400, 1080}}) {
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        bb::Engine engine;
        bb::RenderDeviceOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        auto device = bb::RenderDevice::Create(options);
        ASSERT_TRUE(device);
        bb::RenderSystem system(*device);
        bb::UiRenderer ui(system);
        engine.AddSystem(&system);
        ASSERT_TRUE(PopupMenu::Create());
        engine.RunFrames(2);
        std::filesystem::path out = std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path() /
                                    ("menu_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        ASSERT_TRUE(system.SaveScreenshot(out));
        std::cout << "menu " << w << "x" << h << ": " << system.stats().drawCalls << " draw calls -> " << out
                  << "\n";
        EXPECT_LE(system.stats().drawCalls, 10);
        // Every entry is on screen and big enough for a thumb.
        bb::UpdateCanvasLayouts();
        bb::Json elements = bb::ListInterfaceElements();
        int buttons = 0;
        for (const bb::Json& e : elements) {
            if (e["kind"] != "Button") continue;
            ++buttons;
            float scale = std::min(size.x / 1920, size.y / 1080);
            EXPECT_GE(e["rect"][0].get<float>(), 0) << e["name"];
            EXPECT_LE(e["rect"][0].get<float>() + e["rect"][2].get<float>(), size.x) << e["name"];
            EXPECT_GE(e["rect"][3].get<float>(), 96 * scale) << e["name"];
        }
        EXPECT_EQ(buttons, 8);
        ASSERT_TRUE(PopupCarMode::Create());
        engine.RunFrames(2);
        ASSERT_TRUE(system.SaveScreenshot(
            out.parent_path() / ("car_mode_" + std::to_string(w) + "x" + std::to_string(h) + ".png")));
    }
    bb::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace game
