/*
 * Turns the sandbox screen into an arena with two phases, placing figures and fighting, held in
 * one flag that also decides which of the two buttons shows. It relies on ScreenMain for building
 * and tracking icons, and overrides what fills the catalogue and the utility panel and how far the
 * zoom goes. Entering the screen resets it to placing, fills the lists and closes the menu popup.
 * SetBattle and NewBattle then switch the phase, and both reach the map through SandboxWorld,
 * skipping that step while no map is loaded.
 */
#include "game/screens/ScreenBattleMode.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "game/pools/PoolExtension.h"
#include "game/screens/DataTapBattleMode.h"
#include "game/screens/PopupBase.h"
#include "game/screens/PopupManager.h"
#include "game/screens/SandboxWorld.h"
#include "game/screens/TabList.h"

namespace game {

namespace {
// Separate from the instance ScreenMain keeps, which passes between the sandbox and this screen;
// this one refers to a battle screen only.
bb::Ref<ScreenBattleMode>& TheInstance() {
    static bb::Ref<ScreenBattleMode> instance;
    return instance;
}

void SetShown(const bb::Ref<bb::GameObject>& ref, bool shown) {
    if (bb::GameObject* go = ref.Get()) go->SetActive(shown);
}

SandboxWorld* World() {
    SandboxWorld* world = SandboxWorld::Instance();
    return world && world->HasRegistry() ? world : nullptr;
}
}  // namespace

ScreenBattleMode* ScreenBattleMode::_Instance() {
    return TheInstance().Get();
}

void ScreenBattleMode::Reflect(bb::TypeBuilder<ScreenBattleMode>& t) {
    t.Base<ScreenMain>()
        .Field("StartBattleBnt", &ScreenBattleMode::StartBattleBnt)
        .Field("NewBattleBnt", &ScreenBattleMode::NewBattleBnt)
        .Method("SetBattle", &ScreenBattleMode::SetBattle)
        .Method("NewBattle", &ScreenBattleMode::NewBattle);
}

void ScreenBattleMode::Awake() {
    ScreenMain::Awake();
    TheInstance() = this;
}

void ScreenBattleMode::OnDestroy() {
    ScreenMain::OnDestroy();
    if (TheInstance() == this) TheInstance().Reset();
}

std::vector<TypeMod> ScreenBattleMode::BattleGridsOf(TabType tab) {
    switch (tab) {
        case TabType::UNIT: return {TypeMod::LIVING, TypeMod::MONSTER};
        case TabType::MELEE: return {TypeMod::STABBING, TypeMod::BLUNT, TypeMod::SLASHING};
        case TabType::RANGE: return {TypeMod::FIREARMS, TypeMod::ENERGY, TypeMod::THROWING};
        case TabType::BOMB: return {TypeMod::EXPLOSIVES, TypeMod::TRAPS};
        case TabType::CLOTHES: return {TypeMod::CLOTHES, TypeMod::ARMOR};
        default: return {};
    }
}

// ---- Start ----

void ScreenBattleMode::InitAllGroup() {
    if (bb::Text* label = NameLabel.Get()) label->gameObject()->SetActive(false);
    // Every entry into the arena begins with placing: the last visit's fight ended with its scene.
    IsBattle = false;
    ShowButtons();
    FirstCreateListUnit();
    // The main menu stays open over the loading of the arena; this screen closes it.
    if (PopupManager* popups = PopupManager::Existing()) {
        // A copy of the list, since closing a popup may change the manager's own list while the
        // loop runs.
        auto shown = popups->ActivePopups();
        for (const bb::Ref<PopupBase>& ref : shown)
            if (PopupBase* popup = ref.Get(); popup && popup->IsShown() && popup->GetType().name == kMenuPopup)
                popup->OnCloseBtnClick();
    }
}

void ScreenBattleMode::FirstCreateListUnit() {
    OpenList(ToStringCached(TabType::UNIT));
    // HOUSE has no grid here: SelecetedUtility builds one for POWER alone, so this call leaves the
    // panel empty until POWER is chosen.
    SelecetedUtility(ToStringCached(TabType::HOUSE));
}

// ---- Catalogue ----

void ScreenBattleMode::OpenList(const std::string& tabName) {
    const TabType tab = ToEnum<TabType>(tabName);
    if (tab == currentTab && IsListShown()) return;
    // UpdateHideList flips the panel, so it may run only while the list is hidden; on a shown list
    // it would close it.
    if (!IsListShown()) UpdateHideList();
    dataTaps.clear();
    CloseObjectPopups();
    currentTab = tab;
    if (bb::ScrollRect* scroll = ListScroll.Get()) scroll->ScrollToTop();
    bb::Transform* container = ListContainer.Get();
    if (!container) return;
    if (!InBuiderMode) DestroyAllChildWithPool(*container);

    for (TypeMod category : BattleGridsOf(tab)) {
        TabList* grid = AddTablistInList(" " + ToStringCached(category), ListFeature(category), tab, IsLeft, container);
        if (category == TypeMod::LIVING) AddTabListMods(TypeMod::LIVING, tab, grid);
    }
    if (tab == TabType::UNIT) AddTabListCustomizes(tab);

    // The new tab starts with its first icon picked. On UNIT that comes from the LIVING grid when
    // it has icons, because BattleGridsOf puts that grid first.
    if (!dataTaps.empty())
        if (DataTap* first = dataTaps.front().Get()) TapIcon(*first);
}

void ScreenBattleMode::SelecetedUtility(const std::string& tabName) {
    if (bb::ScrollRect* scroll = UtilityScroll.Get()) scroll->ScrollToTop();
    bb::Transform* container = UtilityContainer.Get();
    dataUtilitys.clear();
    if (!container) return;
    DestroyAllChildWithPool(*container);
    if (ToEnum<TabType>(tabName) != TabType::POWER) return;
    TabList* grid = AddTabList(container, " Power", {95, 95}, UtilityOffset, 2);
    if (!grid) return;
    int index = 0;
    for (const std::string& name : ListFeature(TypeMod::POWER))
        AddIconItemInUtility(name, TabType::POWER, IsLeft, index++, grid->Container());
}

void ScreenBattleMode::ClearSelection() {
    for (auto* list : {&dataTaps, &dataUtilitys})
        for (const bb::Ref<DataTap>& ref : *list) {
            // A battle icon is unselected through its own UnSelection, and other icons take the
            // plain route. A ref whose icon is gone fails both tests and is skipped.
            if (auto* battle = dynamic_cast<DataTapBattleMode*>(ref.Get()))
                battle->UnSelection();
            else if (DataTap* tap = ref.Get())
                tap->SetSelected(false, builderLook());
        }
}

// ---- World controls ----

void ScreenBattleMode::ZoomCamBattle() {
    SandboxWorld* world = SandboxWorld::Instance();
    bb::Camera* camera = world ? world->WorldCamera() : bb::Camera::main();
    // The flag says where this press goes: true gives size 8, the wide view, and false gives size
    // 5. It flips afterwards, so presses alternate.
    if (camera) camera->orthographicSize = isZoom ? kZoomOut : kZoomIn;
    isZoom = !isZoom;
}

void ScreenBattleMode::SetBattle() {
    // A second call flips back to placing, but only the change into the fight reaches the world.
    IsBattle = !IsBattle;
    if (IsBattle)
        if (SandboxWorld* world = World()) world->StartBattleModeFight();
    ShowButtons();
}

void ScreenBattleMode::NewBattle() {
    if (SandboxWorld* world = World()) world->ClearCacheObj();
    // Set whether or not a map was there to clear, so the buttons return to placing in both cases.
    IsBattle = false;
    ShowButtons();
}

void ScreenBattleMode::ShowButtons() {
    SetShown(StartBattleBnt, !IsBattle);
    SetShown(NewBattleBnt, IsBattle);
}

}  // namespace game
