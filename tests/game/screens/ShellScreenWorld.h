/*
 * Gives the screen and popup tests a small but complete shell to run against. SetUp registers the
 * component types, adds probe templates under the folders the managers search, and then builds the
 * GUIManager object with its canvas and container. A test opens screens through gui and popups
 * through Open, advances time with Frames or Seconds, and reads the probes' counters. Several
 * settings touched here are static and outlive the fixture, so SetUp puts them in a known state
 * and TearDown resets them.
 */
#pragma once
// A running engine with input and the interface's event system, and a screen manager with its
// screen container and popup layer, as the loading scene builds them. Probe screens and popups
// count the calls they get.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"
#include "game/creator/CreatorTypes.h"
#include "game/creator/CustomizeTypes.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupBase.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenTypes.h"
#include "game/services/NetworkReachability.h"

namespace game::shelltest {

// Both overrides count without calling the base class, so a test sees the manager's calls and
// nothing that ScreenBase might add to them.
class ProbeScreen : public ScreenBase {
    BB_COMPONENT(ProbeScreen)
public:
    static void Reflect(bb::TypeBuilder<ProbeScreen>& t) { t.Base<ScreenBase>(); }
    void OnActive() override { ++actives; }
    void OnDeactive() override { ++deactives; }
    int actives = 0, deactives = 0;
};

// Reflects no fields of its own. Settings such as isModal in the probe templates therefore reach
// it through the PopupBase reflection, and cleanUps starts at zero in each new copy.
class ProbePopup : public PopupBase {
    BB_COMPONENT(ProbePopup)
public:
    static void Reflect(bb::TypeBuilder<ProbePopup>& t) { t.Base<PopupBase>(); }
    void OnCleanUp() override { ++cleanUps; }
    int cleanUps = 0;
};

class ShellScreenWorld : public ::testing::Test {
protected:
    bb::Engine engine;
    bb::Input input;
    bb::EventSystem events;
    bb::ScopedPrefs prefs;
    GUIManager* gui = nullptr;

    void SetUp() override {
        bb::RegisterUiTypes();
        RegisterPoolTypes();
        RegisterSaveTypes();
        RegisterResourceTypes();
        RegisterScreenTypes();
        RegisterCreatorTypes();  // the creator's screen is the shipped one
        RegisterCustomizeTypes();  // the customize screen's controller
        // The probe templates name their component by type, so the types have to be registered
        // before the first copy is made.
        bb::TypeRegistry::Register<ProbeScreen>();
        bb::TypeRegistry::Register<ProbePopup>();
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        // Fixes the screen size that pixel checks depend on, such as the middle at x = 960.
        bb::Screen::SetSize(1920, 1080);
        ScreenLoading::ResetRun();
        // Counts the openings instead of building the real menu. The lambda holds this, so
        // TearDown must replace it before the fixture is destroyed.
        ScreenLoading::SetMainMenuOpener([this] { ++menusOpened; });
        NetworkReachability::SetOverride(std::nullopt);
        AddScreen("ProbeA");
        AddScreen("ProbeB");
        // Each template sets just the field its tests depend on and leaves the others at their
        // defaults.
        for (const char* name : {"ProbeOne", "ProbeTwo", "ProbeThree"}) AddPopup(name, R"("isModal": false)");
        AddPopup("ProbeModal", R"("isModal": true)");
        AddPopup("ProbeNoStack", R"("addToBackStack": false)");
        AddPopup("ProbeKeep", R"("hideIsDestroy": false)");

        bb::GameObject* shell = bb::GameObject::Create("GUIManager");
        bb::GameObject* canvas = bb::GameObject::Create("GUI", &shell->transform());
        canvas->layer = GUIManager::kInterfaceLayer;
        canvas->AddComponent<bb::Canvas>();
        bb::GameObject* container = bb::GameObject::Create("Screens", &canvas->transform());
        container->layer = GUIManager::kInterfaceLayer;
        gui = shell->AddComponent<GUIManager>();
        Frames(1);  // started without a container: no loading screen of its own
        // Assigned after the frame on purpose: with the container in place when GUIManager starts,
        // it would open the loading screen and disturb the probes' tests.
        gui->ScreenContainer = container;
        gui->GUICanvas = canvas->GetComponent<bb::Canvas>();
    }
    void TearDown() override {
        ScreenLoading::SetMainMenuOpener({});
        ScreenLoading::ResetRun();
        NetworkReachability::SetOverride(std::nullopt);
        bb::Screen::SetSize(1280, 720);
    }

    // Screens are found by the plain name under the template folder, while the object made from
    // the template carries the prefix: ProbeA becomes an object called ScreenProbeA.
    static void AddScreen(const std::string& name) {
        bb::TemplateLibrary::Instance().Add(
            std::string(GUIManager::kScreenTemplateFolder) + name,
            bb::Json::parse(R"({"name": "Screen)" + name + R"(", "layer": 5, "components": [
                {"type": "RectTransform", "preset": "stretch"}, {"type": "ProbeScreen"}]})"));
    }
    // The fields text is pasted as it is behind the type entry, so it must be one or more JSON
    // pairs without a comma at either end. An empty text would leave a dangling comma and no valid
    // JSON.
    static void AddPopup(const std::string& name, const std::string& fields) {
        bb::TemplateLibrary::Instance().Add(
            std::string(PopupManager::kTemplateFolder) + name,
            bb::Json::parse(R"({"name": ")" + name + R"(", "layer": 5, "components": [
                {"type": "RectTransform", "preset": "stretch"}, {"type": "ProbePopup", )" +
                            fields + "}]}"));
    }
    // Gives null when the popup name has no template, and also when the copy has no ProbePopup on
    // it.
    ProbePopup* Open(const std::string& name) {
        bb::GameObject* go = PopupManager::Instance()->GetPopup(name);
        return go ? go->GetComponent<ProbePopup>() : nullptr;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine.RunFrames(n, dt); }
    // Turns seconds into whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest
    // frame, so 0.55 s gives 33 frames even if the float product falls slightly below 33.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    int menusOpened = 0;
};

}  // namespace game::shelltest
