#pragma once
// The screen manager: lives across scene changes, loads one full-screen interface per mode under
// ScreenContainer and switches between them, performs the scene changes (time scale back to 1),
// and owns the game's resources (GameResources: the catalogues and the caches of player-made
// pictures), answering for them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/Tween.h"
#include "game/resources/GameResources.h"
#include "game/resources/PhotoManager.h"
#include "game/util/Enums.h"

namespace bb {
class Canvas;
class Text;
class Transform;
}  // namespace bb

namespace game {

class ScreenBase;

// Scene and screen names of the modes.
inline constexpr const char* kSceneLoading = "SceneLoading";
inline constexpr const char* kSceneBattleMode = "MapBattle";
inline constexpr const char* kSceneCreator = "CreatorScene";
inline constexpr const char* kSceneCustomizes = "CustomizesScene";
inline constexpr const char* kSceneCarMode = "GameStartCarMode";
inline constexpr const char* kScreenLoading = "Loading";
inline constexpr const char* kScreenMain = "Main";
inline constexpr const char* kScreenBattleMode = "BattleMode";
inline constexpr const char* kScreenCreator = "Creator";
inline constexpr const char* kScreenCustomizes = "Customizes";
inline constexpr const char* kScreenCarMode = "CarMode";

class GUIManager : public bb::Component {
    BB_COMPONENT(GUIManager)
public:
    static GUIManager* Instance();
    static void Reflect(bb::TypeBuilder<GUIManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Screens ----
    static constexpr int kInterfaceLayer = 5;
    static constexpr const char* kScreenTemplateFolder = "UI/Screens/Screen";

    // Shows the screen of that name (loading it on first use) and returns it; nullptr when no
    // such screen template exists. The current screen's name shows it again (OnActive once more).
    ScreenBase* SetScreen(const std::string& screen_name, const std::function<void()>& onScreenActive = {});
    // Destroys every screen copy and forgets them all.
    void ClearScreen();
    // The loaded screen of that name, or nullptr.
    ScreenBase* GetScreen(const std::string& screen_name) const;
    const std::string& CurrentScreen() const { return currentScreen_; }
    const std::string& LastScreen() const { return lastScreen_; }
    bool IsBattleMode() const { return currentScreen_ == kScreenBattleMode; }
    bb::Transform* ScreenContainerTransform() const;

    // ---- Scene changes (each sets the time scale back to 1) ----
    void GoToLoading();
    void GotoBattle(const std::string& MapName);
    void GoToBattleMode();
    void GoToCreator();
    void GoToCustomizes();
    void GoToCarMode();
    const std::string& CurrentMapName() const { return mapName_; }
    void PauseGame();
    void ResumeGame();

    // ---- Interface helpers ----
    // The pointer is over an interface element (touches that begin there are the interface's).
    static bool IsPointerOverInterface();
    void SetBgMenu(bool isAvc);
    bool IsBgMenuShown() const;
    // A coin flies from the world point to the label, which then counts from Startvalue to EndValue.
    void TakeCoin(bb::Vec3 worldPos, int Startvalue, int EndValue, bb::Text* text);
    // The label counts from startValue to endValue in 0.6 s of game time; the icon shakes.
    void SetUIResource(int startValue, int endValue, bb::Text* text, bb::Transform* icon = nullptr);

    // ---- Frame-rate label ----
    // Display rate the game aims at (the loading screen sets 60).
    static int targetFrameRate;
    void ToggleFrameRateLabel();
    bool IsFrameRateShown() const;
    // Feeds one frame of real duration `unscaledDelta`; returns the label's new text when a
    // polling period ended, else an empty text.
    std::string TickFrameRate(float unscaledDelta);
    // The label text for `frames` frames over `seconds` seconds.
    static std::string FrameRateText(int frames, float seconds, int target);

    // Screen-side fields bound in the scene.
    bb::Ref<bb::GameObject> ScreenContainer;
    bb::Ref<bb::GameObject> BgMenu;
    bb::Ref<bb::Canvas> GUICanvas;
    const bb::Template* CoinTemplate = nullptr;
    int EaseTweenCoin = static_cast<int>(bb::Ease::InOutQuad);
    float RangeRandom = 40;
    bb::Ref<bb::Text> FPs;
    float pollongTime = 1;
    float time = 0;
    int frameCount = 0;
    bool IsUpdateVailable = false;

    // The template of that code name from the kind's catalogue, else from the general one.
    const bb::Template* GetResourceObj(std::string_view codeName,
                                       TypeResourceObj type = TypeResourceObj::NONE) const;
    // The sprite from the icon or clothes catalogue, else from the all-sprites one.
    std::shared_ptr<bb::Sprite> GetResourceSprite(std::string_view codeName,
                                                  TypeResourceSprite type = TypeResourceSprite::NONE) const;

    // Picture caches of player-made content.
    std::shared_ptr<bb::Texture> GetTexture2D(const std::string& key) const {
        return resources_.pictures().GetTexture2D(key);
    }
    std::shared_ptr<bb::Texture> GetOrCreateTexture2D(const std::string& key, const TextureSave* texture) {
        return resources_.pictures().GetOrCreateTexture2D(key, texture);
    }
    std::shared_ptr<bb::Sprite> GetOrCreateSpriteMod(const std::string& key) {
        return resources_.pictures().GetOrCreateSpriteMod(key);
    }
    std::shared_ptr<bb::Texture> AddOrChangeTexture2DModCache(const std::string& key,
                                                              std::shared_ptr<bb::Texture> t) {
        return resources_.pictures().AddOrChangeTexture2DModCache(key, std::move(t));
    }
    void AddOrChangeSpriteCache(const std::string& key, std::shared_ptr<bb::Sprite> s) {
        resources_.pictures().AddOrChangeSpriteCache(key, std::move(s));
    }
    std::shared_ptr<bb::Texture> AddOrChangeTexture2DModCacheAfterSave(const std::string& key,
                                                                       const TextureSave* t) {
        return resources_.pictures().AddOrChangeTexture2DModCacheAfterSave(key, t);
    }
    PictureCache& pictures() { return resources_.pictures(); }
    GameResources& resources() { return resources_; }
    PhotoManager* photoManager() const { return photoManager_.Get(); }

    // Loads the eight catalogues (done at creation; tests may call it again after adding content).
    void LoadCatalogues();

private:
    ScreenBase* LoadScreen(const std::string& screen_name);
    void ChangeScene(const char* scene, const char* screen);

    std::map<std::string, bb::Ref<ScreenBase>> screens;
    std::string currentScreen_, lastScreen_, mapName_;
    GameResources resources_;
    bb::Ref<PhotoManager> photoManager_;
};

}  // namespace game
