/*
 * Runs the sandbox screen: the catalogue, the utility panel, the picked entry, and the controls
 * for time, zoom, clearing and builder mode. OpenList and SelecetedUtility take names from
 * ListFeature, build a grid per category and fill it with icons; TapIcon then stores the picked
 * entry in currentDataSpawn. The open tab, the builder flag and the facing are shared state that
 * the building methods read, so they must be right before a list is built. Map actions go through
 * SandboxWorld, while coins, mods and the marks of new entries are kept by GameManager.
 */
#include "game/screens/ScreenMain.h"

#include <algorithm>
#include <random>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "game/config/ConfigManager.h"
#include "game/pools/PoolExtension.h"
#include "game/save/GameManager.h"
#include "game/screens/DataTap.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupDaily.h"
#include "game/screens/PopupInformation.h"
#include "game/screens/PopupManager.h"
#include "game/screens/SandboxWorld.h"
#include "game/screens/TabList.h"
#include "game/util/GameRandom.h"

namespace game {

namespace {
// One ref serves both the sandbox and the battle screen, as the latter derives from ScreenMain. A
// function-local static is built on first use, so it does not depend on the start-up order of
// other globals.
bb::Ref<ScreenMain>& TheInstance() {
    static bb::Ref<ScreenMain> instance;
    return instance;
}

void SetShown(const bb::Ref<bb::GameObject>& ref, bool shown) {
    if (bb::GameObject* go = ref.Get()) go->SetActive(shown);
}
// Reads the object's own flag, not its parents': a panel that is on inside a hidden parent still
// counts as shown. An unset ref counts as hidden.
bool IsShown(const bb::Ref<bb::GameObject>& ref) {
    const bb::GameObject* go = ref.Get();
    return go && go->activeSelf();
}
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
// Null unless a world is installed and its map is loaded, so one check covers both. Methods that
// need just the camera or the builder touch use SandboxWorld::Instance() directly.
SandboxWorld* World() {
    SandboxWorld* world = SandboxWorld::Instance();
    return world && world->HasRegistry() ? world : nullptr;
}

// The grids of each tab, top to bottom (the UNIT tab adds mods and customized figures itself).
std::vector<TypeMod> GridsOf(TabType tab) {
    // A tab without a case gets no grids: OpenList then shows an empty list and leaves the earlier
    // pick in place, since there is no first icon to tap.
    switch (tab) {
        case TabType::UNIT: return {TypeMod::NEW, TypeMod::MONSTER, TypeMod::LIVING};
        case TabType::MELEE: return {TypeMod::STABBING, TypeMod::BLUNT, TypeMod::SLASHING};
        case TabType::RANGE: return {TypeMod::FIREARMS, TypeMod::ENERGY, TypeMod::THROWING};
        case TabType::BOMB: return {TypeMod::EXPLOSIVES, TypeMod::TRAPS};
        case TabType::DRIVING: return {TypeMod::LAND_VEHICLE, TypeMod::AIR_VEHICLE};
        case TabType::MATERIAL: return {TypeMod::BUILDS, TypeMod::OTHERS};
        case TabType::CLOTHES: return {TypeMod::CLOTHES, TypeMod::ARMOR};
        case TabType::MACHINE: return {TypeMod::MACHINE, TypeMod::LIGHT};
        case TabType::SYRINGE: return {TypeMod::SYRINGES};
        case TabType::TOY: return {TypeMod::TOY};
        default: return {};
    }
}

// The second entry of each package list the NEW grid shows.
std::vector<std::string> NewPackageEntries(const PackageUnitsConfig& p) {
    std::vector<std::string> out;
    // A list with one entry or none is skipped, so the result can be shorter than the row of
    // lists.
    for (const auto* list : {&p.Amous, &p.Bmous, &p.Crymb, &p.Bunnyspru, &p.SmileSpr, &p.Blaze, &p.Chameleon,
                             &p.Rouge, &p.Shadow, &p.Silver})
        if (list->size() > 1) out.push_back((*list)[1]);
    return out;
}
}  // namespace

void ScreenMain::CloseObjectPopups() {
    if (PopupManager* popups = PopupManager::Existing()) popups->ClearAllPopupActivity();
}

ScreenMain* ScreenMain::Instance() {
    return TheInstance().Get();
}

void ScreenMain::Reflect(bb::TypeBuilder<ScreenMain>& t) {
    t.Base<ScreenBase>()
        .Field("ListPanel", &ScreenMain::ListPanel)
        .Field("ListView", &ScreenMain::ListView)
        .Field("ListScroll", &ScreenMain::ListScroll)
        .Field("ListContainer", &ScreenMain::ListContainer)
        .Field("BuilderListPanel", &ScreenMain::BuilderListPanel)
        .Field("BuilderListContainer", &ScreenMain::BuilderListContainer)
        .Field("UtilityScroll", &ScreenMain::UtilityScroll)
        .Field("UtilityContainer", &ScreenMain::UtilityContainer)
        .Field("UtilityContent", &ScreenMain::UtilityContent)
        .Field("UtilityButtons", &ScreenMain::UtilityButtons)
        .Field("ListObject", &ScreenMain::ListObject)
        .Field("CollapseSprite", &ScreenMain::CollapseSprite)
        .Field("ToggleSprite", &ScreenMain::ToggleSprite)
        .Field("ParentHiden", &ScreenMain::ParentHiden)
        .Field("ListObjButtons", &ScreenMain::ListObjButtons)
        .Field("IconInterfaceOn", &ScreenMain::IconInterfaceOn)
        .Field("IconInterfaceOff", &ScreenMain::IconInterfaceOff)
        .Field("Arrow", &ScreenMain::Arrow)
        .Field("NameLabel", &ScreenMain::NameLabel)
        .Field("SlowEffect", &ScreenMain::SlowEffect)
        .Field("PauseEffect", &ScreenMain::PauseEffect)
        .Field("SlowButton", &ScreenMain::SlowButton)
        .Field("PauseButton", &ScreenMain::PauseButton)
        .Field("ZoomLabel", &ScreenMain::ZoomLabel)
        .Field("CoinText", &ScreenMain::CoinText)
        .Field("CharText", &ScreenMain::CharText)
        .Field("MapList", &ScreenMain::MapList)
        .Field("MagicList", &ScreenMain::MagicList)
        .Field("NormalInterface", &ScreenMain::NormalInterface)
        .Field("BuilderInterface", &ScreenMain::BuilderInterface)
        .Field("PivotActivityPopup", &ScreenMain::PivotActivityPopup)
        .Field("TabListTemplate", &ScreenMain::TabListTemplate)
        .Field("OnColorButton", &ScreenMain::OnColorButton)
        .Field("OffColorButton", &ScreenMain::OffColorButton)
        .Field("ItemOffset", &ScreenMain::ItemOffset)
        .Field("UtilityOffset", &ScreenMain::UtilityOffset)
        .Field("RopeConfig", &ScreenMain::RopeConfig)
        .Field("PowerConfig", &ScreenMain::PowerConfig)
        .Field("Monster", &ScreenMain::Monster)
        .Field("newItem", &ScreenMain::newItem)
        .Field("RateShowName", &ScreenMain::RateShowName)
        .Method("OpenList", &ScreenMain::OpenList)
        .Method("SelecetedUtility", &ScreenMain::SelecetedUtility)
        .Method("RotateObj", &ScreenMain::RotateObj)
        .Method("UpdateHideList", &ScreenMain::UpdateHideList)
        .Method("CloseList", &ScreenMain::CloseList)
        .Method("HidenList", &ScreenMain::HidenList)
        .Method("ToggleStateButtonUtility", &ScreenMain::ToggleStateButtonUtility)
        .Method("TapStateButtonUtility", &ScreenMain::TapStateButtonUtility)
        .Method("ShowListMaps", &ScreenMain::ShowListMaps)
        .Method("ShowListMagics", &ScreenMain::ShowListMagics)
        .Method("TimeSlow", &ScreenMain::TimeSlow)
        .Method("TimePause", &ScreenMain::TimePause)
        .Method("ZoomCamBattle", &ScreenMain::ZoomCamBattle)
        .Method("ClearAllObj", &ScreenMain::ClearAllObj)
        .Method("ClearSelectedObj", &ScreenMain::ClearSelectedObj)
        .Method("ReturnSpawn", &ScreenMain::ReturnSpawn)
        .Method("StartBattle", &ScreenMain::StartBattle)
        .Method("SelectedMap", &ScreenMain::SelectedMap)
        .Method("ActiveBuider", &ScreenMain::ActiveBuider)
        .Method("OpenDailyReward", &ScreenMain::OpenDailyReward);
}

// ---- Lifecycle ----

void ScreenMain::Awake() {
    TheInstance() = this;
    // The time scale is global, so a pause or slow motion left on by an earlier screen would
    // otherwise carry into this one.
    bb::Time::SetTimeScale(1);
    if (GameManager* gm = GameManager::Instance())
        libraryListener_ = gm->OnLibraryChanged.AddListener([this] { LibraryChanged(); });
}

void ScreenMain::OnDestroy() {
    // The listener captured this pointer, so it has to go before the component does; a later
    // library change would call into a destroyed screen. The id is unset when Awake found no
    // GameManager.
    if (GameManager* gm = GameManager::Instance(); gm && libraryListener_) gm->OnLibraryChanged.RemoveListener(libraryListener_);
    // Cleared only if it still points here: another screen may have taken the instance over in its
    // Awake or OnActive and must keep it.
    if (TheInstance() == this) TheInstance().Reset();
}

void ScreenMain::OnActive() {
    TheInstance() = this;  // the sandbox and the battle screen take turns
    GUIManager::targetFrameRate = static_cast<int>(kFrameRate);
    InitAllGroup();
}

void ScreenMain::InitAllGroup() {
    if (bb::Text* label = NameLabel.Get()) label->gameObject()->SetActive(false);
    FirstCreateListUnit();
    // The player-information popup comes first, once per run; the daily calendar after it.
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->IsShowPopupInformation) {
        // The callback looks the screen up when it runs, not when it is set. If the screen has
        // gone by then, nothing opens; if another took over, the calendar opens from that one.
        PopupInformation::SetAfterClose([] {
            if (ScreenMain* screen = ScreenMain::Instance()) screen->OpenDailyReward();
        });
        PopupInformation::Create();
    } else {
        OpenDailyReward();
    }
    UpdateUITotalCoin();
    ShowUIListBuilderMode(false);
}

void ScreenMain::FirstCreateListUnit() {
    OpenList(ToStringCached(TabType::UNIT));
    SelecetedUtility(ToStringCached(TabType::HOUSE));
}

void ScreenMain::Update() {
    // The desktop's keys for the world controls (only while this screen is the shown one).
    if (bb::Input* input = bb::Input::Current(); input && gameObject()->activeInHierarchy()) {
        if (input->GetShortcut(bb::Shortcut::Pause)) TimePause();
        if (input->GetShortcut(bb::Shortcut::SlowMotion)) TimeSlow();
        if (input->GetShortcut(bb::Shortcut::Undo)) ReturnSpawn();
        if (input->GetShortcut(bb::Shortcut::Clear)) ClearAllObj();
    }
    bb::Text* label = NameLabel.Get();
    if (!label || !label->gameObject()->activeSelf()) return;
    // The timer restarts at 0 with each shown name and hides the label on the first frame that
    // finds it above the limit. With a limit of 2 and frames of 0.5 seconds it stands at 2.5 after
    // five frames, and the sixth hides the label.
    if (currentRateShowName > RateShowName)
        label->gameObject()->SetActive(false);
    else
        currentRateShowName += bb::Time::deltaTime();
}

void ScreenMain::LibraryChanged() {
    // OpenList ignores a request for the tab already shown, so opening UNIT alone might not
    // rebuild it. The detour through RANGE forces that: from UNIT both calls build a list, from
    // RANGE the first returns at once and the second does the work. Either way the screen ends on
    // UNIT, with the list shown even if it was hidden.
    OpenList(ToStringCached(TabType::RANGE));
    OpenList(ToStringCached(TabType::UNIT));
}

// ---- Catalogue ----

std::vector<std::string> ScreenMain::ListFeature(TypeMod typeMod) const {
    // Names come in an order the grid keeps: configured items, then the package lists of the
    // categories that have them, then the player's library. Repeats are not removed, so a name
    // present in two sources gets two icons.
    std::vector<std::string> out;
    const std::string& category = ToStringCached(typeMod);
    const ConfigManager& config = ConfigManager::Instance();
    if (const MemoryItem* memory = config.MemoryConfigs().Find(category))
        for (const ConfigItem& item : memory->ItemsNormal())
            if (!item.CodeName.empty()) out.push_back(item.CodeName);
    const PackageUnitsConfig& p = config.PackageUnitsConfig();
    auto append = [&](const std::vector<std::string>& list) { out.insert(out.end(), list.begin(), list.end()); };
    if (typeMod == TypeMod::LIVING) {
        for (const auto* list : {&p.VaroduSubPack, &p.TVPack, &p.MegaSubPack, &p.MechaPack}) append(*list);
    } else if (typeMod == TypeMod::MONSTER) {
        for (const auto* list : {&p.ZivivaPack, &p.UniquePack, &p.EpicPack, &p.ZooSquadPack}) append(*list);
    } else if (typeMod == TypeMod::BLUNT) {
        append(p.VaroduItemSubPack);
    }
    if (GameManager* gm = GameManager::Instance()) {
        GamerData& data = gm->gamerData();
        // Noted before GetLibrarySave is called, so that a category without a record can still be
        // told apart afterwards. Only such a category triggers a save, which spares a write on
        // each tab change. The method can thus write the save although it is const.
        const bool existed = data.LibraryItems().Find(category) != nullptr;
        LibrarySave& library = data.GetLibrarySave(typeMod);
        for (const ItemSave& item : library.items)
            if (!item.CodeName.empty()) out.push_back(item.CodeName);
        if (!existed) gm->SaveGame();
    }
    return out;
}

bool ScreenMain::IsNewItemConfig(const std::string& codeName) const {
    // New here means listed in newItem and absent from OldItems, where TapIcon records the entries
    // already seen. Without a GameManager a listed name stays new.
    if (!Contains(newItem, codeName)) return false;
    GameManager* gm = GameManager::Instance();
    return !gm || !Contains(gm->gamerData().OldItems, codeName);
}

bb::Transform* ScreenMain::CatalogueContainer() const {
    // Falls back to the normal list when no builder container is assigned. Since the flag decides
    // where icons go, it must be right before OpenList runs.
    if (InBuiderMode)
        if (bb::Transform* builder = BuilderListContainer.Get()) return builder;
    return ListContainer.Get();
}

void ScreenMain::OpenList(const std::string& tabName) {
    const TabType tab = ToEnum<TabType>(tabName);
    // Asking for the tab already shown is ignored, which keeps the selection and the scroll
    // position. Callers that need a rebuild set currentTab to NONE first or go through another
    // tab.
    if (tab == currentTab && IsListShown()) return;
    if (!IsListShown()) UpdateHideList();
    // The old tab's refs go before its icons are removed below, so a later ClearSelection or
    // RotateObj does not touch icons that have left the list.
    dataTaps.clear();
    CloseObjectPopups();
    currentTab = tab;
    if (bb::ScrollRect* scroll = ListScroll.Get()) scroll->ScrollToTop();
    bb::Transform* container = CatalogueContainer();
    if (!container) return;
    DestroyAllChildWithPool(*container);

    for (TypeMod category : GridsOf(tab)) {
        std::vector<std::string> names = ListFeature(category);
        if (category == TypeMod::NEW) {
            std::vector<std::string> extra = NewPackageEntries(ConfigManager::Instance().PackageUnitsConfig());
            names.insert(names.end(), extra.begin(), extra.end());
        }
        TabList* grid = AddTablistInList(" " + ToStringCached(category), names, tab, IsLeft, container);
        // Mods share the LIVING grid and follow its own icons; the customized figures get a
        // separate grid after the loop.
        if (category == TypeMod::LIVING) AddTabListMods(TypeMod::LIVING, tab, grid);
    }
    if (tab == TabType::UNIT) AddTabListCustomizes(tab);

    // The first icon is picked as if tapped, so a tab change also replaces the current entry,
    // shows its name and clears its new mark.
    if (!dataTaps.empty())
        if (DataTap* first = dataTaps.front().Get()) TapIcon(*first);
}

TabList* ScreenMain::AddTabList(bb::Transform* parent, const std::string& header, bb::Vec2 SizeItem,
                                bb::RectOffset rectOffset, int count) {
    if (!TabListTemplate || !parent) return nullptr;
    bb::GameObject* go = UISpawn(TabListTemplate, bb::Vec2{0, 0}, parent);
    TabList* grid = go ? go->GetComponent<TabList>() : nullptr;
    // Setup runs on each spawn because a pooled grid may still carry the header and cell size of
    // its last use. Callers get null when the template is unset or has no TabList, and then add no
    // icons.
    if (grid) grid->Setup(header, SizeItem, rectOffset, count);
    return grid;
}

TabList* ScreenMain::AddTablistInList(const std::string& header, const std::vector<std::string>& codename,
                                      TabType tabType, bool isLeft, bb::Transform* parent) {
    TabList* grid = AddTabList(parent, header, {95, 95}, ItemOffset, 3);
    if (!grid) return nullptr;
    int index = 0;
    for (const std::string& name : codename) AddIconItemInList(name, tabType, isLeft, index++, grid->Container());
    return grid;
}

DataTap* ScreenMain::AddIconItemInList(const std::string& codeName, TabType tabType, bool isLeft, int /*index*/,
                                       bb::Transform* parent, const UnitCustomizeSave* customizeSave,
                                       const DataMod* mod) {
    GUIManager* gui = GUIManager::Instance();
    // IconTemplate is virtual, which is how battle mode gets its own icons out of this same code.
    const bb::Template* tmpl = gui ? gui->GetResourceObj(IconTemplate(), TypeResourceObj::NONE) : nullptr;
    if (!parent) parent = ListContainer.Get();
    // Past this check gui is known to be set, since the template would be null without it; the
    // sprite lookups below rely on that.
    if (!tmpl || !parent) return nullptr;
    bb::GameObject* go = UISpawn(tmpl, bb::Vec2{0, 0}, parent);
    DataTap* tap = go ? go->GetComponent<DataTap>() : nullptr;
    if (!tap) return nullptr;
    go->name = "Icon" + codeName;  // the driver's `press` finds icons by entry
    // Only catalogue icons enter dataTaps; those under the utility panel are tracked in
    // dataUtilitys by AddIconItemInUtility. If they were in both lists, RotateObj would turn them
    // too, and their refs would stay in dataTaps after a change of utility tab.
    if (bb::Transform* utility = UtilityContainer.Get(); parent != utility && !(utility && parent->IsChildOf(utility)))
        dataTaps.emplace_back(tap);

    GameManager* gm = GameManager::Instance();
    const bool isNew = (gm && Contains(gm->gamerData().ItemNews, codeName)) || IsNewItemConfig(codeName);

    DataSpawn data(codeName, isLeft, tabType);
    std::shared_ptr<bb::Sprite> sprite;
    // A mod keeps its code name and adds its id. A customized figure goes under its VisualName,
    // with its own CodeName kept in IdCustomizes: CodeName c7 with VisualName Human gives an entry
    // named Human, IdCustomizes c7 and the picture Iconc7. The mod wins if both are passed.
    if (mod) {
        sprite = gui->GetOrCreateSpriteMod(mod->IconName());
        data.IdMod = mod->ModID;
    } else if (customizeSave) {
        data.IdCustomizes = customizeSave->CodeName;
        data.CodeName = customizeSave->VisualName;
        sprite = gui->pictures().GetOrCreateSpriteMod("Icon" + customizeSave->CodeName);
    } else {
        sprite = gui->GetResourceSprite(codeName, TypeResourceSprite::ICON);
    }
    tap->Init(std::move(data), std::move(sprite), isNew, builderLook());
    return tap;
}

DataTap* ScreenMain::AddIconItemInUtility(const std::string& codeName, TabType tabType, bool isLeft, int index,
                                          bb::Transform* parent) {
    DataTap* tap = AddIconItemInList(codeName, tabType, isLeft, index, parent);
    if (tap) dataUtilitys.emplace_back(tap);
    return tap;
}

void ScreenMain::AddTabListMods(TypeMod typeMod, TabType tabType, TabList* tabList) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !tabList) return;
    int index = static_cast<int>(tabList->Container()->childCount());
    for (const auto& [id, mod] : gm->gamerData().AllMods) {
        // TryType may give no type; such a mod is left out of the grid, as is one of another
        // category.
        std::optional<TypeMod> type = mod.TryType();
        if (!type || *type != typeMod) continue;
        AddIconItemInList(mod.CodeName, tabType, IsLeft, index++, tabList->Container(), nullptr, &mod);
    }
}

void ScreenMain::AddTabListCustomizes(TabType tabType) {
    GameManager* gm = GameManager::Instance();
    // With nothing saved the method stops before the grid is made, so no header appears over an
    // empty grid.
    if (!gm || gm->gamerData().AllCustomizes.empty()) return;
    TabList* grid = AddTabList(CatalogueContainer(), " customizes", {110, 110}, ItemOffset, 3);
    if (!grid) return;
    int index = 0;
    for (const auto& [id, saved] : gm->gamerData().AllCustomizes)
        AddIconItemInList(saved.VisualName, TabType::UNIT == tabType ? TabType::UNIT : tabType, IsLeft, index++,
                          grid->Container(), &saved);
}

void ScreenMain::SelecetedUtility(const std::string& tabName) {
    if (bb::ScrollRect* scroll = UtilityScroll.Get()) scroll->ScrollToTop();
    bb::Transform* container = UtilityContainer.Get();
    if (!container) return;
    DestroyAllChildWithPool(*container);
    dataUtilitys.clear();
    const TabType tab = ToEnum<TabType>(tabName);
    // Tabs other than ROPE, POWER and HOUSE leave the header null and the panel empty. Past that
    // check, the last branch of the category choice below can only mean HOUSE.
    const char* header = tab == TabType::ROPE ? " Rope" : tab == TabType::POWER ? " Power" : tab == TabType::HOUSE ? " House" : nullptr;
    if (!header) return;
    const TypeMod category = tab == TabType::ROPE ? TypeMod::ROPE : tab == TabType::POWER ? TypeMod::POWER : TypeMod::HOUSE;
    TabList* grid = AddTabList(container, header, {95, 95}, UtilityOffset, 2);
    if (!grid) return;
    int index = 0;
    for (const std::string& name : ListFeature(category))
        AddIconItemInUtility(name, tab, IsLeft, index++, grid->Container());
}

void ScreenMain::TapIcon(DataTap& tap) {
    if (!tap.Data) return;
    // The order matters: old marks are cleared before this icon is marked, and it is marked before
    // SetDataSpawn, which takes the mark away again when a picked rope is tapped a second time.
    ClearSelection();
    tap.SetSelected(true);
    const DataSpawn data = *tap.Data;
    ShowNameDataTap(data.CodeName);
    SetDataSpawn(data);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GamerData& record = gm->gamerData();
    // Newness has two records, settled separately: ItemNews loses the name, and an icon that
    // showed the mark adds its name to OldItems, which IsNewItemConfig checks. Each change is
    // saved at once so that the mark does not come back with the next list.
    if (auto it = std::find(record.ItemNews.begin(), record.ItemNews.end(), data.CodeName); it != record.ItemNews.end()) {
        record.ItemNews.erase(it);
        gm->SaveGame();
    }
    if (tap.IsNewShown()) {
        record.OldItems.push_back(data.CodeName);
        gm->SaveGame();
        tap.ShowNew(false);
    }
}

void ScreenMain::ClearSelection() {
    for (auto* list : {&dataTaps, &dataUtilitys})
        for (const bb::Ref<DataTap>& ref : *list)
            if (DataTap* tap = ref.Get()) tap->SetSelected(false, builderLook());
}

void ScreenMain::ShowNameDataTap(const std::string& codeName) {
    bb::Text* label = NameLabel.Get();
    if (!label) return;
    label->SetText(codeName);
    label->gameObject()->SetActive(true);
    currentRateShowName = 0;
}

void ScreenMain::SetDataSpawn(const std::optional<DataSpawn>& data) {
    if (!data) {
        currentDataSpawn.reset();
        return;
    }
    // Tapping the picked rope again puts it away: the first tap stores it, the second finds the
    // same CodeName and clears both the entry and the mark TapIcon has just set, the third picks
    // it anew. Entries of other types stay picked when tapped again.
    if (currentDataSpawn && currentDataSpawn->CodeName == data->CodeName && data->Type == TabType::ROPE) {
        currentDataSpawn.reset();
        for (const bb::Ref<DataTap>& ref : dataUtilitys)
            if (DataTap* tap = ref.Get()) tap->SetSelected(false, builderLook());
        return;
    }
    currentDataSpawn = data;
}

void ScreenMain::RotateObj() {
    IsLeft = !IsLeft;
    for (const bb::Ref<DataTap>& ref : dataTaps)
        if (DataTap* tap = ref.Get()) tap->SetDirection(IsLeft);
    // The picked entry is a copy of the icon's data, so turning the icons does not reach it.
    // Without this line it would keep its old facing until the next tap.
    if (currentDataSpawn) currentDataSpawn->IsLeft = IsLeft;
}

bool ScreenMain::IsRopeData() const {
    // Decided by the name's presence in RopeConfig, not by the entry's Type. With nothing picked
    // the answer is false.
    return currentDataSpawn && Contains(RopeConfig, currentDataSpawn->CodeName);
}

bool ScreenMain::IsPowerData() const {
    return currentDataSpawn && Contains(PowerConfig, currentDataSpawn->CodeName);
}

bool ScreenMain::IsModUnitName(const std::string& codeName) const {
    // Works by elimination: a name counts as a mod when the LIVING configuration, the Monster list
    // and the saved customized figures all lack it. A name nobody knows therefore also yields
    // true.
    if (const MemoryItem* living = ConfigManager::Instance().MemoryConfigs().Find(ToStringCached(TypeMod::LIVING)))
        for (const ConfigItem& item : living->ConfigItems)
            if (item.CodeName == codeName) return false;
    if (Contains(Monster, codeName)) return false;
    if (GameManager* gm = GameManager::Instance(); gm && gm->gamerData().AllCustomizes.Find(codeName)) return false;
    return true;
}

DataSpawn ScreenMain::RandomItemInConfig() const {
    std::mt19937& random = GameRandom();
    // Both bounds are included, so a category value from 2 to 18 is drawn, each equally likely.
    // Reordering TypeMod changes which categories take part.
    const TypeMod category = static_cast<TypeMod>(std::uniform_int_distribution<int>(2, 18)(random));
    std::vector<std::string> names = ListFeature(category);
    std::string pick;
    // The upper bound is the last index, so five names give 0 to 4. The empty check is needed
    // because size() - 1 wraps round at zero; an empty category returns an entry with an empty
    // CodeName.
    if (!names.empty()) pick = names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(random)];
    return DataSpawn(pick, IsLeft, TabType::RANGE);
}

// ---- Panels ----

bool ScreenMain::IsListShown() const {
    return IsShown(ListPanel);
}

void ScreenMain::TurnArrow(float degrees) {
    if (bb::Transform* arrow = Arrow.Get()) arrow->SetLocalEulerAngles({0, 0, degrees});
}

void ScreenMain::UpdateHideList() {
    const bool shown = !IsListShown();
    SetShown(ListPanel, shown);
    // In builder mode the two panels are opposites: showing the catalogue hides the builder list.
    // When ActiveBuider starts from a hidden catalogue, OpenList comes through here and hides the
    // builder panel, which is why that method shows it again afterwards.
    if (InBuiderMode) SetShown(BuilderListPanel, !shown);
    if (shown) {
        CloseObjectPopups();
        TurnArrow(-90);
    } else {
        TurnArrow(90);
    }
}

void ScreenMain::CloseList() {
    SetShown(ListPanel, false);
    SetShown(BuilderListPanel, false);
    TurnArrow(90);
}

void ScreenMain::HideView() {
    SetShown(ListView, false);
}

void ScreenMain::OpenListSelected() {
    TurnArrow(-90);
}

void ScreenMain::CloseListSelected() {
    TurnArrow(90);
}

void ScreenMain::UpdateScrollUnit(bool enabled) {
    if (bb::ScrollRect* scroll = ListScroll.Get()) scroll->vertical = enabled;
}

void ScreenMain::HidenList() {
    isHiden = !isHiden;
    const bool visible = !isHiden;
    SetShown(IconInterfaceOn, visible);
    SetShown(IconInterfaceOff, !visible);
    for (const bb::Ref<bb::GameObject>& ref : ParentHiden) SetShown(ref, visible);
    // The picked entry's name goes with the rest; the next pick shows it again.
    if (bb::Text* label = NameLabel.Get(); label && isHiden) label->gameObject()->SetActive(false);
    // Sets the utility buttons and content to the same state as the rest, whatever they were
    // before; the overload without an argument would flip each button instead.
    UpdateStateButtonUtility(visible);
    CloseObjectPopups();
}

void ScreenMain::UpdateStateButtonUtility() {
    _isToggleUtility = !_isToggleUtility;
    SetShown(CollapseSprite, !_isToggleUtility);
    SetShown(ToggleSprite, _isToggleUtility);
    // Each button flips from its own state, so buttons that differ stay different: on and off
    // become off and on. Only the two sprites follow the flag.
    for (const bb::Ref<bb::GameObject>& ref : UtilityButtons) SetShown(ref, !IsShown(ref));
}

void ScreenMain::ToggleStateButtonUtility() {
    UpdateStateButtonUtility();
}

void ScreenMain::UpdateStateButtonUtility(bool active) {
    for (const bb::Ref<bb::GameObject>& ref : UtilityButtons) SetShown(ref, active);
    SetShown(UtilityContent, active);
}

void ScreenMain::TapStateButtonUtility() {
    // Copies the state of ListObject onto the buttons, so repeated calls change nothing until
    // ListObject itself changes.
    const bool shown = IsShown(ListObject);
    for (const bb::Ref<bb::GameObject>& ref : UtilityButtons) SetShown(ref, shown);
}

void ScreenMain::UpdateStateListObjs() {
    const bool shown = IsListShown();
    for (const bb::Ref<bb::GameObject>& ref : ListObjButtons) SetShown(ref, shown);
}

void ScreenMain::ShowListMaps() {
    SetShown(MapList, !IsShown(MapList));
}

void ScreenMain::ShowListMagics() {
    SetShown(MagicList, !IsShown(MagicList));
}

void ScreenMain::ShowUIListBuilderMode(bool active) {
    SetShown(BuilderInterface, active);
    SetShown(NormalInterface, !active);
}

// ---- World controls ----

void ScreenMain::SetControlLook(bb::GameObject* effect, bb::UiImage* button, bool active) {
    if (effect) effect->SetActive(active);
    if (button) button->color = active ? OnColorButton : OffColorButton;
}

void ScreenMain::TimeSlow() {
    SetControlLook(PauseEffect.Get(), PauseButton.Get(), false);
    // Any scale but 1 goes back to 1, a pause included: pressed at 0 it resumes normal speed, and
    // only a press at 1 slows time to 0.2. The pause look is switched off beforehand because both
    // outcomes end the pause.
    if (bb::Time::timeScale() != 1) {
        bb::Time::SetTimeScale(1);
        SetControlLook(SlowEffect.Get(), SlowButton.Get(), false);
    } else {
        bb::Time::SetTimeScale(0.2f);
        SetControlLook(SlowEffect.Get(), SlowButton.Get(), true);
    }
}

void ScreenMain::TimePause() {
    SetControlLook(SlowEffect.Get(), SlowButton.Get(), false);
    // From slow motion at 0.2 the first press restores 1 and the second stops time at 0. The exact
    // comparison works because normal speed is set as exactly 1.
    if (bb::Time::timeScale() != 1) {
        bb::Time::SetTimeScale(1);
        SetControlLook(PauseEffect.Get(), PauseButton.Get(), false);
    } else {
        bb::Time::SetTimeScale(0);
        SetControlLook(PauseEffect.Get(), PauseButton.Get(), true);
    }
}

void ScreenMain::ApplyTimePause() {
    // Sets the pause without looking at the current scale. ActiveBuider needs that, since
    // TimePause would resume time if it was already slowed or stopped.
    bb::Time::SetTimeScale(0);
    SetControlLook(PauseEffect.Get(), PauseButton.Get(), true);
}

void ScreenMain::UnTimePause() {
    bb::Time::SetTimeScale(1);
    SetControlLook(PauseEffect.Get(), PauseButton.Get(), false);
}

void ScreenMain::ZoomCamBattle() {
    SandboxWorld* world = SandboxWorld::Instance();
    bb::Camera* camera = world ? world->WorldCamera() : bb::Camera::main();
    // With the flag true the view goes out to 8 and the label turns to a plus, the next press
    // being a zoom in; with false it comes in to 4 and shows a minus. The flag flips even when
    // there is no camera to change.
    if (camera) camera->orthographicSize = isZoom ? 8.0f : 4.0f;
    if (bb::Text* label = ZoomLabel.Get()) label->SetText(isZoom ? "+" : "-");
    isZoom = !isZoom;
    if (IsShown(MagicList)) SetShown(MagicList, false);
}

void ScreenMain::ClearAllObj() {
    SandboxWorld* world = World();
    if (!world) return;
    world->ClearCacheObj();
    if (IsShown(MagicList)) SetShown(MagicList, false);
    // Counted after the clearing, so the label shows what is left on the map.
    UpdateTotalChar();
}

void ScreenMain::ClearSelectedObj() {
    if (SandboxWorld* world = World()) world->ClearCacheSelected();
    UpdateTotalChar();
}

void ScreenMain::ReturnSpawn() {
    if (SandboxWorld* world = World()) world->ClearLatestCache();
}

void ScreenMain::StartBattle() {
    if (SandboxWorld* world = World()) world->StartBattle();
}

void ScreenMain::SelectedMap(int index) {
    if (SandboxWorld* world = World()) world->SelecteMap(index);
    // The list closes after a choice even when no map is loaded to switch.
    SetShown(MapList, false);
}

void ScreenMain::ActiveBuider() {
    SandboxWorld* world = SandboxWorld::Instance();
    if (!InBuiderMode) {
        ApplyTimePause();
        if (world) world->SetBuilderTouch(true);
        // The flag has to change before OpenList, which asks CatalogueContainer where the icons
        // go; set later, the materials would land in the normal list.
        InBuiderMode = true;
        ShowUIListBuilderMode(true);
        currentTab = TabType::NONE;  // the builder list is filled afresh
        OpenList(ToStringCached(TabType::MATERIAL));
        // Whatever the catalogue's state was, the builder list shows: builder mode has no arrow.
        SetShown(BuilderListPanel, true);
    } else {
        // Sets the scale to 1 outright, so slow motion that was on before builder mode does not
        // return.
        UnTimePause();
        if (world) world->SetBuilderTouch(false);
        InBuiderMode = false;
        ShowUIListBuilderMode(false);
        CloseObjectPopups();
        // Without this reset, a builder session that ended on UNIT would make OpenList return
        // early and leave the normal list unbuilt.
        currentTab = TabType::NONE;
        OpenList(ToStringCached(TabType::UNIT));
    }
}

void ScreenMain::OpenDailyReward() {
    PopupDaily::Create();
}

// ---- Counters ----

void ScreenMain::UpdateUITotalCoin() {
    GameManager* gm = GameManager::Instance();
    if (bb::Text* text = CoinText.Get(); text && gm) text->SetText(std::to_string(gm->GetCurrency()));
}

void ScreenMain::TakeCoin(bb::Vec3 world, int value) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int before = gm->GetCurrency();
    gm->AddCurrency(value);
    // The balance is read again instead of being computed from value, so the display gets what
    // GameManager really holds. The coins are added even if there is no GUIManager to show them.
    if (GUIManager* gui = GUIManager::Instance()) gui->TakeCoin(world, before, gm->GetCurrency(), CoinText.Get());
}

void ScreenMain::TakeCoinForFigure(bb::Vec3 world, int value) {
    GUIManager* gui = GUIManager::Instance();
    // Pays only a positive value, and only while this is both the active instance and the screen
    // GUIManager shows as the sandbox. The battle screen inherits this method, and the name check
    // keeps it from paying there.
    if (value <= 0 || TheInstance().Get() != this || !gui || gui->CurrentScreen() != kScreenMain) return;
    TakeCoin(world, value);
}

void ScreenMain::UpdateTotalChar() {
    SandboxWorld* world = World();
    bb::Text* text = CharText.Get();
    if (!world || !text) return;
    // With 3 figures of 20 allowed the label reads Character: 3/20. Without a loaded map the old
    // text stays.
    text->SetText("Character: " + std::to_string(world->CurLimitUnit()) + "/" + std::to_string(world->LimitUnit()));
}

// ---- First-run props ----

void ScreenMain::PlaceTutorialProps(const char* first, const char* second) {
    SandboxWorld* world = SandboxWorld::Instance();
    bb::Camera* camera = world ? world->WorldCamera() : bb::Camera::main();
    GUIManager* gui = GUIManager::Instance();
    if (!camera || !gui) return;
    // Both props get the same point, two units above the camera's centre and on z 0: a camera at
    // (3, 1, -10) puts them at (3, 3, 0).
    const bb::Vec3 at{camera->transform().position().x, camera->transform().position().y + 2, 0};
    for (const char* name : {first, second})
        if (const bb::Template* tmpl = gui->GetResourceObj(name, TypeResourceObj::ITEM)) {
            bb::GameObject* go = bb::Instantiate(*tmpl);
            if (go) go->transform().SetPosition(at);
        }
}

void ScreenMain::OpenTutorialBegin() {
    GameManager* gm = GameManager::Instance();
    // The saved key makes this a one-time step: once it is stored, later calls return before
    // placing props.
    if (!gm || gm->IsFinishTutorial(RawSaveGameKey::TUTORIAL_BEGIN_VER)) return;
    PlaceTutorialProps("WallCubeTutorial1", "WallCubeTutorial4");
    gm->SaveKeyFinish(RawSaveGameKey::TUTORIAL_BEGIN_VER);
}

void ScreenMain::OpenTutorialUnit() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->IsFinishTutorial(RawSaveGameKey::TUTORIAL_UNIT)) return;
    PlaceTutorialProps("WallCubeTutorial2", "WallCubeTutorial3");
    gm->SaveKeyFinish(RawSaveGameKey::TUTORIAL_UNIT);
}

void ScreenMain::OpenTutorialItem() {
    // This step has no props to place; it only records itself as finished.
    if (GameManager* gm = GameManager::Instance()) gm->SaveKeyFinish(RawSaveGameKey::TUTORIAL_ITEM_VER);
}

}  // namespace game
