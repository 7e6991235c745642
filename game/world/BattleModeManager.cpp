/*
 * Adds the battle-mode fight on top of the base registry. Each scene hook also runs its
 * BattleManager counterpart, and a second reference to the loaded manager is held here from Awake
 * until OnDestroy, so callers get the derived type without a cast.
 */
#include "game/world/BattleModeManager.h"

#include "engine/core/GameObject.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/screens/ScreenBattleMode.h"

namespace game {

namespace {
bb::Ref<BattleModeManager>& TheInstance() {
    static bb::Ref<BattleModeManager> instance;
    return instance;
}
}  // namespace

BattleModeManager* BattleModeManager::_Instance() {
    return TheInstance().Get();
}

void BattleModeManager::Reflect(bb::TypeBuilder<BattleModeManager>& t) {
    t.Base<BattleManager>();
    t.Method("StartBattleModeFight", &BattleModeManager::StartBattleModeFight);
}

void BattleModeManager::Awake() {
    BattleManager::Awake();
    TheInstance() = this;
}

void BattleModeManager::Start() {
    // The arena opens at the battle screen's zoom, which alternates from one visit to the next.
    if (ScreenBattleMode* screen = ScreenBattleMode::_Instance()) screen->ZoomCamBattle();
    BattleManager::Start();
}

void BattleModeManager::OnDestroy() {
    BattleManager::OnDestroy();
    // Clears the reference only while it still points here; a manager that woke later and replaced
    // it stays registered.
    if (TheInstance() == this) TheInstance().Reset();
}

void BattleModeManager::StartBattleModeFight() {
    auto figures = units;  // picking up may reshape the lists
    for (const bb::Ref<Unit>& ref : figures) {
        Unit* u = ref.Get();
        ActivityUnit* activity = u ? u->ActivityUnit() : nullptr;
        // Figures already marked ReadyFight are passed over, so they don't pick up again or have
        // their range reset.
        if (!activity || activity->ReadyFight) continue;
        activity->PickUpObj();
        activity->StartAutoAtk();
        activity->SetRangeAtk(kBattleLockRange, true);
    }
}

}  // namespace game
