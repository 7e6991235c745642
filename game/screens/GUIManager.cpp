/*
 * Keeps the single manager that moves the game between modes. Awake registers it, makes it outlive
 * scene loads, empties the screen container and loads the catalogues; Start then opens the loading
 * screen. The scene changes go through SetScreen, which loads a screen on first use, keeps the
 * copy in screens and switches by activating one and deactivating the other. The rest serves those
 * screens: coin flights and counting labels built on tweens, which hold bb::Ref handles because
 * their targets may be gone before they end, and a frame-rate label fed by Update.
 */
#include "game/screens/GUIManager.h"

#include <cmath>
#include <random>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/pools/PoolExtension.h"
#include "game/save/PlayerNotice.h"
#include "game/screens/ScreenBase.h"
#include "game/util/GameRandom.h"

namespace game {

int GUIManager::targetFrameRate = 60;

namespace {
bb::Ref<GUIManager>& TheInstance() {
    static bb::Ref<GUIManager> instance;
    return instance;
}
}  // namespace

GUIManager* GUIManager::Instance() {
    return TheInstance().Get();
}

void GUIManager::Reflect(bb::TypeBuilder<GUIManager>& t) {
    t.Base<bb::Component>()
        .Field("ScreenContainer", &GUIManager::ScreenContainer)
        .Field("BgMenu", &GUIManager::BgMenu)
        .Field("GUICanvas", &GUIManager::GUICanvas)
        .Field("CoinTemplate", &GUIManager::CoinTemplate)
        .Field("EaseTweenCoin", &GUIManager::EaseTweenCoin)
        .Field("RangeRandom", &GUIManager::RangeRandom)
        .Field("FPs", &GUIManager::FPs)
        .Field("pollongTime", &GUIManager::pollongTime)
        .Field("IsUpdateVailable", &GUIManager::IsUpdateVailable)
        .Method("GoToLoading", &GUIManager::GoToLoading)
        .Method("GotoBattle", &GUIManager::GotoBattle)
        .Method("GoToBattleMode", &GUIManager::GoToBattleMode)
        .Method("GoToCreator", &GUIManager::GoToCreator)
        .Method("GoToCustomizes", &GUIManager::GoToCustomizes)
        .Method("PauseGame", &GUIManager::PauseGame)
        .Method("ResumeGame", &GUIManager::ResumeGame)
        .Method("ToggleFrameRateLabel", &GUIManager::ToggleFrameRateLabel);
}

void GUIManager::Awake() {
    // A second manager destroys itself and leaves the first in charge. A first one that is already
    // being destroyed does not count, so the newcomer takes over.
    if (GUIManager* other = Instance(); other && other != this && !other->IsDestroying()) {
        bb::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
    // The source looks the manager up on each call instead of capturing this, so it yields null
    // rather than a dangling pointer once the manager is gone.
    GameResources::SetSource([]() -> GameResources* {
        GUIManager* gui = Instance();
        return gui ? &gui->resources() : nullptr;
    });
    bb::Engine::Current()->DontDestroyOnLoad(gameObject());
    photoManager_ = GetComponent<PhotoManager>();
    if (!photoManager_) photoManager_ = gameObject()->AddComponent<PhotoManager>();
    ClearScreen();
    LoadCatalogues();
}

void GUIManager::Start() {
    // A manager without a screen container only serves the catalogues (tools, tests).
    if (Instance() != this || !ScreenContainer) return;
    // A scene change asked for before the first frame (a script's first step) goes ahead instead.
    if (bb::Engine* engine = bb::Engine::Current(); engine && !engine->pendingSceneName().empty()) return;
    GoToLoading();
}

void GUIManager::Update() {
    // A duplicate rejected in Awake may still be updated before its destruction takes effect, and
    // must not react to the shortcut as well.
    if (Instance() != this) return;
    bb::Input* input = bb::Input::Current();
    if (input && input->GetShortcut(bb::Shortcut::FrameRate)) ToggleFrameRateLabel();
    if (bb::Text* label = FPs.Get()) {
        // Real time, so the rate is still measured while PauseGame holds the time scale at 0. An
        // empty result means the polling period is still running and the old text stays.
        std::string text = TickFrameRate(bb::Time::unscaledDeltaTime());
        if (!text.empty()) label->SetText(std::move(text));
    }
}

void GUIManager::OnDestroy() {
    // Only the registered manager clears the handle; a rejected duplicate must not unregister the
    // live one.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

void GUIManager::LoadCatalogues() {
    resources_.LoadCatalogues();
}

const bb::Template* GUIManager::GetResourceObj(std::string_view codeName, TypeResourceObj type) const {
    return resources_.GetResourceObj(codeName, type);
}

std::shared_ptr<bb::Sprite> GUIManager::GetResourceSprite(std::string_view codeName,
                                                          TypeResourceSprite type) const {
    return resources_.GetResourceSprite(codeName, type);
}

}  // namespace game

namespace game {

// ---- Screens ----

bb::Transform* GUIManager::ScreenContainerTransform() const {
    bb::GameObject* container = ScreenContainer.Get();
    return container ? &container->transform() : nullptr;
}

// A copy already marked for destruction counts as not loaded, which makes SetScreen create a new
// one instead of showing a dying one.
ScreenBase* GUIManager::GetScreen(const std::string& screen_name) const {
    auto it = screens.find(screen_name);
    if (it == screens.end()) return nullptr;
    ScreenBase* screen = it->second.Get();
    return screen && !screen->IsDestroying() ? screen : nullptr;
}

ScreenBase* GUIManager::LoadScreen(const std::string& screen_name) {
    const bb::Template* tmpl = bb::TemplateLibrary::Instance().Find(kScreenTemplateFolder + screen_name);
    if (!tmpl) {
        bb::LogError("no screen template " + std::string(kScreenTemplateFolder) + screen_name);
        return nullptr;
    }
    bb::GameObject* copy = bb::Instantiate(*tmpl, ScreenContainerTransform());
    if (!copy) return nullptr;
    copy->transform().SetLocalScale({1, 1, 1});
    auto* screen = copy->GetComponent<ScreenBase>();
    if (!screen) {
        bb::LogError("screen template " + screen_name + " has no screen controller");
        bb::Destroy(copy);
        return nullptr;
    }
    // Entered only after a controller is found, so a failed load leaves no entry and the next
    // SetScreen tries again.
    screens[screen_name] = screen;
    return screen;
}

// Finds or loads the target before touching the current screen, so a missing template leaves
// everything as it was. On a change the old screen gets OnDeactive before it is switched off, and
// the new one is switched on before its OnActive. From Loading to Main, lastScreen_ becomes
// Loading and currentScreen_ Main; asking for Main again skips the switch, keeps lastScreen_ and
// goes straight to OnActive and the callback.
ScreenBase* GUIManager::SetScreen(const std::string& screen_name,
                                  const std::function<void()>& onScreenActive) {
    ScreenBase* screen = GetScreen(screen_name);
    if (!screen) screen = LoadScreen(screen_name);
    if (!screen) return nullptr;
    if (screen_name != currentScreen_) {
        lastScreen_ = currentScreen_;
        if (ScreenBase* current = GetScreen(currentScreen_)) {
            current->OnDeactive();
            current->gameObject()->SetActive(false);
        }
        currentScreen_ = screen_name;
        if (!screen->gameObject()->activeSelf()) screen->gameObject()->SetActive(true);
    }
    screen->OnActive();
    if (onScreenActive) onScreenActive();
    if (screen_name != kScreenLoading) PlayerNotice::StartUpDone();  // a mode was reached without the menu
    return screen;
}

void GUIManager::ClearScreen() {
    if (bb::Transform* container = ScreenContainerTransform())
        for (bb::Transform* child : container->children()) bb::Destroy(child->gameObject());
    screens.clear();
}

// ---- Scene changes ----

void GUIManager::ChangeScene(const char* scene, const char* screen) {
    // A scene that cannot be loaded is logged, and the screen still changes. The time scale is
    // reset last, so a game paused by PauseGame runs again in the new mode.
    if (bb::Engine* engine = bb::Engine::Current(); engine && !engine->LoadScene(scene))
        bb::LogError(std::string("no scene named ") + scene);
    SetScreen(screen);
    bb::Time::SetTimeScale(1);
}

void GUIManager::GoToLoading() {
    ChangeScene(kSceneLoading, kScreenLoading);
}

void GUIManager::GoToCarMode() {
    ChangeScene(kSceneCarMode, kScreenCarMode);
}

void GUIManager::GotoBattle(const std::string& MapName) {
    // Stored first, so CurrentMapName already gives the new map when the main screen's OnActive
    // runs. Unlike ChangeScene, the screen is switched before the scene is loaded.
    mapName_ = MapName;
    SetScreen(kScreenMain);
    bb::Time::SetTimeScale(1);
    if (bb::Engine* engine = bb::Engine::Current(); engine && !engine->LoadScene(MapName))
        bb::LogError("no scene named " + MapName);
}

void GUIManager::GoToBattleMode() {
    ChangeScene(kSceneBattleMode, kScreenBattleMode);
}

void GUIManager::GoToCreator() {
    ChangeScene(kSceneCreator, kScreenCreator);
}

void GUIManager::GoToCustomizes() {
    ChangeScene(kSceneCustomizes, kScreenCustomizes);
}

void GUIManager::PauseGame() {
    bb::Time::SetTimeScale(0);
}

void GUIManager::ResumeGame() {
    bb::Time::SetTimeScale(1);
}

// ---- Interface helpers ----

bool GUIManager::IsPointerOverInterface() {
    if (bb::EventSystem::IsPointerOverInterface(0)) return true;
    bb::Input* input = bb::Input::Current();
    if (!input) return false;
    bb::GameObject* hit = bb::EventSystem::RaycastAt(input->mousePosition());
    return hit && hit->layer == kInterfaceLayer;
}

void GUIManager::SetBgMenu(bool isAvc) {
    if (bb::GameObject* bg = BgMenu.Get()) bg->SetActive(isAvc);
}

bool GUIManager::IsBgMenuShown() const {
    bb::GameObject* bg = BgMenu.Get();
    return bg && bg->activeSelf();
}

namespace {

std::mt19937& Random() {
    return GameRandom();
}

float RandomRange(float range) {
    // The distribution needs a lower bound not above the upper one, so a negative range must not
    // reach it; zero or less means no scatter.
    if (range <= 0) return 0;
    return std::uniform_real_distribution<float>(-range, range)(Random());
}

// Scale shake of an icon: `vibrato` random kicks of `strength` that fade out over `duration`.
void ShakeScale(bb::Transform& icon, float duration, float strength, int vibrato) {
    bb::Ref<bb::Transform> target(&icon);
    bb::Vec3 base = icon.localScale();
    // At least one kick keeps the list non-empty; otherwise size() - 1 below would wrap round.
    vibrato = std::max(vibrato, 1);
    auto kicks = std::make_shared<std::vector<bb::Vec2>>();
    for (int i = 0; i < vibrato; ++i) {
        // Randomness 30: each kick turns up to 30 degrees away from the opposite of the last one.
        float angle = static_cast<float>(i % 2 ? 180 : 0) + RandomRange(30);
        // Even kicks lie within 30 degrees of 0 and odd ones within 30 of 180, so x alternates in
        // sign at 0.87 or more while y stays within 0.5 either way.
        float rad = angle * 3.14159265f / 180.0f;
        kicks->push_back({std::cos(rad), std::sin(rad)});
    }
    bb::Engine::Current()->tweens().Kill(&icon);
    bb::Engine::Current()
        ->tweens()
        .Add(duration,
             [target, base, strength, kicks](float t, int) {
                 bb::Transform* tr = target.Get();
                 if (!tr) return;
                 // With 5 kicks and strength 0.35, t = 0.5 picks index 2 and fade 0.5, so x moves
                 // by at most 0.175. At t = 1 the index is held at 4 and fade is 0, which gives
                 // the base scale.
                 size_t index =
                     std::min(kicks->size() - 1, static_cast<size_t>(t * static_cast<float>(kicks->size())));
                 float fade = 1 - t;
                 bb::Vec2 k = (*kicks)[index];
                 tr->SetLocalScale({base.x + k.x * strength * fade, base.y + k.y * strength * fade, base.z});
             })
        .SetEase(bb::Ease::Linear)
        .SetTarget(&icon)
        .OnKill([target, base] {
            if (bb::Transform* tr = target.Get()) tr->SetLocalScale(base);
        });
}

}  // namespace

void GUIManager::TakeCoin(bb::Vec3 worldPos, int Startvalue, int EndValue, bb::Text* text) {
    bb::Camera* camera = bb::Camera::main();
    bb::Transform* parent = GUICanvas ? &GUICanvas->transform() : &transform();
    if (!camera || !CoinTemplate || !text) {
        SetUIResource(Startvalue, EndValue, text);  // nothing to fly: count at once
        return;
    }
    // Transforms under a canvas live in output pixels, the camera's screen points.
    bb::Vec3 screen = camera->WorldToScreenPoint(worldPos);
    bb::Vec3 start{screen.x + RandomRange(RangeRandom), screen.y + RandomRange(RangeRandom), 0};
    bb::GameObject* coin = UISpawn(CoinTemplate, bb::Vec3{}, parent);
    if (!coin) return;
    coin->transform().SetPosition(start);
    bb::Ref<bb::GameObject> coinRef(coin);
    bb::Ref<bb::Text> label(text);
    bb::Ref<GUIManager> self(this);
    // The label's position is read once here, so the coin flies to where the label stands at the
    // start. The count begins only on arrival, after the 1.2 second flight, and the coin is then
    // despawned.
    bb::TweenMove(coin->transform(), text->transform().position(), 1.2f)
        .SetEase(static_cast<bb::Ease>(EaseTweenCoin))
        .SetUpdate(true)
        .SetTarget(coin)
        .OnComplete([coinRef, label, self, Startvalue, EndValue] {
            if (GUIManager* gui = self.Get()) gui->SetUIResource(Startvalue, EndValue, label.Get());
            if (bb::GameObject* c = coinRef.Get()) Despawn(c);
        });
}

void GUIManager::SetUIResource(int startValue, int endValue, bb::Text* text, bb::Transform* icon) {
    if (text) {
        bb::Ref<bb::Text> label(text);
        auto value = std::make_shared<int>(startValue);
        text->SetText(std::to_string(startValue));
        bb::TweenInt([value] { return *value; },
                     [value, label](int v) {
                         *value = v;
                         if (bb::Text* l = label.Get()) l->SetText(std::to_string(v));
                     },
                     endValue, 0.6f)
            .SetTarget(text);
    }
    // One kick for each unit of change: 100 to 103 gives 3 kicks of about 0.2 seconds, and equal
    // values still give one.
    if (icon) ShakeScale(*icon, 0.61f, 0.35f, std::abs(endValue - startValue));
}

// ---- Frame-rate label ----

void GUIManager::ToggleFrameRateLabel() {
    bb::Text* label = FPs.Get();
    if (!label) return;
    bb::GameObject* go = label->gameObject();
    go->SetActive(!go->activeSelf());
}

bool GUIManager::IsFrameRateShown() const {
    bb::Text* label = FPs.Get();
    return label && label->gameObject()->activeInHierarchy();
}

// Adds up frames and time until pollongTime is reached, then reports and keeps the surplus time
// for the next period. With a period of 1, 60 frames that took 1.02 seconds give 59/60 and leave
// 0.02 in time.
std::string GUIManager::TickFrameRate(float unscaledDelta) {
    time += unscaledDelta;
    ++frameCount;
    if (time < pollongTime) return {};
    std::string text = FrameRateText(frameCount, time, targetFrameRate);
    frameCount = 0;
    time -= pollongTime;
    return text;
}

// A duration of zero gives rate 0 instead of a division by zero. For example, 121 frames in 2
// seconds are 60.5, which becomes 60.
std::string GUIManager::FrameRateText(int frames, float seconds, int target) {
    // nearbyint rounds halves to even under the default rounding mode.
    double rate = seconds > 0 ? static_cast<double>(frames) / static_cast<double>(seconds) : 0.0;
    return std::to_string(static_cast<long>(std::nearbyint(rate))) + "/" + std::to_string(target);
}

}  // namespace game
