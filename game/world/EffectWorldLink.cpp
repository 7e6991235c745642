/*
 * Connects item effects to the loaded map by implementing EffectWorld on top of BattleManager. The
 * registry is looked up afresh on each call, so the one installed object keeps working when maps
 * change.
 */
#include "game/world/EffectWorldLink.h"

#include "engine/core/GameObject.h"
#include "game/figures/Unit.h"
#include "game/items/effects/EffectWorld.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {

// Works on whichever registry the loaded map brings; without one nothing spawns and objects are
// destroyed directly.
class RegistryEffectWorld : public EffectWorld {
public:
    Unit* SpawnUnit(const std::string& codeName, bb::Vec3 pos) override {
        BattleManager* registry = BattleManager::Instance();
        return registry ? registry->SpamUnit(codeName, pos).MainScript.Get() : nullptr;
    }
    void ClearCacheSelected(bb::GameObject* obj) override {
        if (BattleManager* registry = BattleManager::Instance()) {
            registry->ClearCacheSelected(obj);
            return;
        }
        // Climbs to the root first, so passing a nested child removes the whole hierarchy rather
        // than that part alone.
        bb::Transform* top = &obj->transform();
        while (top->parent()) top = top->parent();
        bb::Destroy(top->gameObject());
    }
    bb::GameObject* SpawnItem(const std::string& codeName, bb::Vec3 pos) override {
        BattleManager* registry = BattleManager::Instance();
        return registry ? registry->SpamItem(codeName, pos).Go.Get() : nullptr;
    }
    Unit* NearestLivingUnit(bb::Vec2 point, float& dis, const std::vector<bb::Ref<Unit>>& ignores) override {
        BattleManager* registry = BattleManager::Instance();
        // No code names are excluded and dead figures are skipped; without a registry, dis keeps
        // the caller's value.
        return registry ? registry->GetNearestEnemy(point, dis, {}, true, ignores) : nullptr;
    }
};

}  // namespace

void InstallEffectWorld() {
    // Static storage keeps the installed pointer valid after this function returns.
    static RegistryEffectWorld world;
    EffectWorld::Install(&world);
}

}  // namespace game
