#pragma once
// The screen of a sandbox map ("Main"): the catalogue (category tabs over titled grids of icons),
// the utility panel (ropes, power, houses), the current spawn selection the touch layer reads, the
// world controls (slow, pause, zoom, clear, delete, undo, direction, hide, maps, builder mode) and
// the coin and figure counters. It outlives the map scenes; its state carries from map to map.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiImage.h"
#include "game/screens/DataSpawn.h"
#include "game/screens/ScreenBase.h"

namespace bb {
class ScrollRect;
class Template;
}  // namespace bb

namespace game {

class DataTap;
class TabList;
struct DataMod;
struct UnitCustomizeSave;

class ScreenMain : public ScreenBase {
    BB_COMPONENT(ScreenMain)
public:
    static constexpr const char* kIconTemplate = "TestUI";
    static constexpr float kFrameRate = 120;
    static constexpr const char* kLimitedUnit = "Limited Unit";

    static ScreenMain* Instance();
    static void Reflect(bb::TypeBuilder<ScreenMain>& t);

    // ---- Scene content (the screen's template) ----
    bb::Ref<bb::GameObject> ListPanel;         // the catalogue panel (tabs and list)
    bb::Ref<bb::GameObject> ListView;          // the list view panel HideView hides
    bb::Ref<bb::ScrollRect> ListScroll;        // scrolls the catalogue
    bb::Ref<bb::Transform> ListContainer;      // the normal catalogue's grids
    bb::Ref<bb::GameObject> BuilderListPanel;  // the builder mode's catalogue
    bb::Ref<bb::Transform> BuilderListContainer;
    bb::Ref<bb::ScrollRect> UtilityScroll;
    bb::Ref<bb::Transform> UtilityContainer;
    bb::Ref<bb::GameObject> UtilityContent;
    std::vector<bb::Ref<bb::GameObject>> UtilityButtons;
    bb::Ref<bb::GameObject> ListObject;  // the utility buttons follow it on TapStateButtonUtility
    bb::Ref<bb::GameObject> CollapseSprite, ToggleSprite;
    std::vector<bb::Ref<bb::GameObject>> ParentHiden;     // shown exactly while the interface is
    std::vector<bb::Ref<bb::GameObject>> ListObjButtons;  // follow the catalogue panel
    bb::Ref<bb::GameObject> IconInterfaceOn, IconInterfaceOff;
    bb::Ref<bb::Transform> Arrow;
    bb::Ref<bb::Text> NameLabel;
    bb::Ref<bb::GameObject> SlowEffect, PauseEffect;
    bb::Ref<bb::UiImage> SlowButton, PauseButton;
    bb::Ref<bb::Text> ZoomLabel;
    bb::Ref<bb::Text> CoinText;
    bb::Ref<bb::Text> CharText;
    bb::Ref<bb::GameObject> MapList, MagicList;
    bb::Ref<bb::GameObject> NormalInterface, BuilderInterface;
    bb::Ref<bb::Transform> PivotActivityPopup;
    const bb::Template* TabListTemplate = nullptr;
    bb::Color OnColorButton{1, 0.8f, 0.1f, 1};
    bb::Color OffColorButton{1, 1, 1, 1};
    bb::RectOffset ItemOffset{8, 8, 8, 8};
    bb::RectOffset UtilityOffset{6, 6, 6, 6};
    std::vector<std::string> RopeConfig, PowerConfig, Monster, newItem;

    // ---- State ----
    std::optional<DataSpawn> currentDataSpawn;
    TabType currentTab = TabType::NONE;
    bool IsLeft = false;
    std::vector<bb::Ref<DataTap>> dataTaps;
    std::vector<bb::Ref<DataTap>> dataUtilitys;
    bool isZoom = false;
    bool isHiden = false;
    bool _isToggleUtility = true;
    bool InBuiderMode = false;
    float RateShowName = 2.2f;
    float currentRateShowName = 0;

    const std::optional<DataSpawn>& CurrentDataSpawn() const { return currentDataSpawn; }
    TabType CurrentTab() const { return currentTab; }

    // ---- Selection and catalogue ----
    virtual void OpenList(const std::string& tabType);
    virtual void SelecetedUtility(const std::string& tab);
    virtual void SetDataSpawn(const std::optional<DataSpawn>& data);
    virtual void ClearSelection();
    void ShowNameDataTap(const std::string& codeName);
    void RotateObj();
    // A tapped icon (catalogue or utility).
    void TapIcon(DataTap& tap);
    bool IsRopeData() const;
    bool IsPowerData() const;
    bool IsModUnitName(const std::string& codeName) const;
    DataSpawn RandomItemInConfig() const;

    virtual void InitAllGroup();
    virtual void FirstCreateListUnit();
    virtual TabList* AddTabList(bb::Transform* parent, const std::string& header, bb::Vec2 SizeItem,
                                bb::RectOffset rectOffset, int count);
    virtual TabList* AddTablistInList(const std::string& header, const std::vector<std::string>& codename,
                                      TabType tabType, bool isLeft, bb::Transform* parent);
    virtual DataTap* AddIconItemInList(const std::string& codeName, TabType tabType, bool isLeft, int index,
                                       bb::Transform* parent, const UnitCustomizeSave* customizeSave = nullptr,
                                       const DataMod* mod = nullptr);
    virtual DataTap* AddIconItemInUtility(const std::string& codeName, TabType tabType, bool isLeft, int index,
                                          bb::Transform* parent);
    virtual std::vector<std::string> ListFeature(TypeMod typeMod) const;
    virtual void AddTabListMods(TypeMod typeMod, TabType tabType, TabList* tabList);
    virtual void AddTabListCustomizes(TabType tabType);
    virtual bool IsNewItemConfig(const std::string& codeName) const;

    // ---- Panels ----
    void UpdateHideList();
    void CloseList();
    void HideView();
    void OpenListSelected();
    void CloseListSelected();
    void UpdateScrollUnit(bool enabled);
    void HidenList();
    void UpdateStateButtonUtility();
    void UpdateStateButtonUtility(bool active);
    void ToggleStateButtonUtility();  // the utility toggle button (UpdateStateButtonUtility())
    void TapStateButtonUtility();
    void UpdateStateListObjs();
    void ShowListMaps();
    void ShowListMagics();
    void ShowUIListBuilderMode(bool active);
    bool IsListShown() const;

    // ---- World controls ----
    void TimeSlow();
    void TimePause();
    void ApplyTimePause();
    void UnTimePause();
    virtual void ZoomCamBattle();
    virtual void ClearAllObj();
    void ClearSelectedObj();
    void ReturnSpawn();
    void StartBattle();
    void SelectedMap(int index);
    void ActiveBuider();
    void OpenDailyReward();

    // ---- Counters ----
    void UpdateUITotalCoin();
    void TakeCoin(bb::Vec3 world, int value);
    // A figure died in the sandbox (not in battle mode): its coin value flies to the coin counter.
    void TakeCoinForFigure(bb::Vec3 world, int value);
    void UpdateTotalChar();

    // ---- First-run props ----
    virtual void OpenTutorialBegin();
    void OpenTutorialUnit();
    void OpenTutorialItem();

    // ---- Engine hooks ----
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnActive() override;

protected:
    // The pooled icon every catalogue entry is shown with.
    virtual const char* IconTemplate() const { return kIconTemplate; }
    bool builderLook() const { return InBuiderMode; }
    static void CloseObjectPopups();

private:
    void SetControlLook(bb::GameObject* effect, bb::UiImage* button, bool active);
    void TurnArrow(float degrees);
    void PlaceTutorialProps(const char* first, const char* second);
    bb::Transform* CatalogueContainer() const;
    void LibraryChanged();
    int libraryListener_ = 0;
};

}  // namespace game
