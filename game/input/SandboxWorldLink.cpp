/*
 * Forwards the sandbox screen's requests to the world registry, the battle mode registry or the
 * touch layer. The adapter holds no state and looks its target up on each call, so it keeps
 * working when a map is replaced. Without a target, commands do nothing and queries return false,
 * 0 or null, except for the camera, which falls back to the main one.
 */
#include "game/input/SandboxWorldLink.h"

#include "game/input/TouchManager.h"
#include "game/items/effects/EffectWorld.h"
#include "game/screens/SandboxWorld.h"
#include "game/world/BattleManager.h"
#include "game/world/BattleModeManager.h"

namespace game {

namespace {
class RegistryWorld final : public SandboxWorld {
public:
    bool HasRegistry() const override { return BattleManager::Instance() != nullptr; }
    void ClearCacheObj() override {
        if (BattleManager* r = BattleManager::Instance()) r->ClearCacheObj();
    }
    // The player's delete takes the last touched thing the way every removal goes.
    void ClearCacheSelected() override {
        if (BattleManager* r = BattleManager::Instance()) RemoveFromWorld(r->LastTouched());
    }
    void ClearLatestCache() override {
        if (BattleManager* r = BattleManager::Instance()) r->ClearLatestCache();
    }
    void StartBattle() override {
        if (BattleManager* r = BattleManager::Instance()) r->StartBattle();
    }
    void StartBattleModeFight() override {
        if (BattleModeManager* r = BattleModeManager::_Instance()) r->StartBattleModeFight();
    }
    void SelecteMap(int index) override {
        if (BattleManager* r = BattleManager::Instance()) r->SelecteMap(index);
    }
    int CurLimitUnit() const override {
        BattleManager* r = BattleManager::Instance();
        return r ? r->CurLimitUnit : 0;
    }
    int LimitUnit() const override {
        BattleManager* r = BattleManager::Instance();
        return r ? r->limitUnit : 0;
    }
    bb::Camera* WorldCamera() const override {
        // An existing touch layer decides the camera even if it has none to give; the registry's
        // and the main camera are tried only without a touch layer.
        if (TouchManager* touch = TouchManager::Instance()) return touch->Camera();
        if (BattleManager* r = BattleManager::Instance()) return r->Camera();
        return bb::Camera::main();
    }
    void SetBuilderTouch(bool builder) override {
        // The touch mode and the registry are handled separately, so either one is updated even
        // when the other is absent.
        if (TouchManager* touch = TouchManager::Instance())
            touch->ChangeMode(builder ? ModeTouch::Builder : ModeTouch::Normal);
        if (BattleManager* r = BattleManager::Instance()) {
            if (builder)
                r->DropGoneBuildingObjects();
            else
                r->FinishAligning();  // what was sliding into place is joined before physics runs
        }
    }
    BuildingObject* LastBuilderBlock() const override {
        TouchManager* touch = TouchManager::Instance();
        return touch ? touch->LastBuilderData() : nullptr;
    }
    void SpamAllItem(bb::Vec3 worldPosition, const DataSpawn& data) override {
        if (TouchManager* touch = TouchManager::Instance()) touch->SpamAllItem(worldPosition, data);
    }
};
}  // namespace

void InstallSandboxWorldLink() {
    // A static object outlives the call, so the installed pointer stays valid, and calling this
    // again installs the same object.
    static RegistryWorld world;
    SandboxWorld::Install(&world);
}

}  // namespace game
