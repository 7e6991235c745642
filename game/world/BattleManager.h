#pragma once
// The registry of everything living in one map's world: spawns figures and items by code name from
// the pools, keeps the lists the rest of the game searches (nearest enemy, body part by id, weapon
// by object id, material by id), the spawn history behind undo, clearing, the figure count against
// the map's limit, camera follow, the map decoration switch and the sandbox fight.
//
// Look-ups by id go through indexes kept beside the lists (object instance id -> entry); the lists
// keep their order, which decides ties and "first match" exactly as a walk over them would.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/ItemRegistry.h"
#include "game/machines/BuildingRegistry.h"
#include "game/machines/GroupController.h"
#include "game/machines/MachineRegistry.h"
#include "game/pools/DataPool.h"
#include "game/vehicles/VehicleRegistry.h"

namespace game {

class BodyParts;
class DrivingController;
class ItemController;
class ListeningEvent;
class MaterialController;
class MaterialCustom;
class Unit;

class BattleManager : public bb::Component,
                      public UnitRegistry,
                      public ItemRegistry,
                      public MachineRegistry,
                      public BuildingRegistry,
                      public VehicleRegistry {
    BB_COMPONENT(BattleManager)
public:
    static void Reflect(bb::TypeBuilder<BattleManager>& t);
    ~BattleManager() override;

    // The registry of the loaded map, or nullptr.
    static BattleManager* Instance();

    // ---- Scene values and lists ----
    bb::Ref<bb::Camera> CamBattle;  // the world camera (the main one when empty)
    std::vector<bb::Ref<MaterialCustom>> materialCustoms;
    std::vector<bb::Ref<bb::GameObject>> Maps;  // map decorations, one active at a time
    std::vector<bb::Ref<Unit>> units;
    std::vector<bb::Ref<ItemController>> items;
    std::vector<bb::Ref<DrivingController>> drivings;
    std::vector<bb::Ref<MaterialController>> materials;
    std::unordered_map<int, bb::Ref<ListeningEvent>> listeningEvents;
    std::vector<bb::Ref<bb::GameObject>> CacheSpawns;  // spawn history, oldest first
    int limitUnit = 5;                                 // figure limit of the map
    int CurLimitUnit = 0;                              // figures counted against it
    bb::Ref<bb::Transform> camTarget;
    bb::Ref<Unit> camUnit;
    std::vector<bb::Color> ColorBackgroundCameras;  // camera background per map index
    bb::Ref<bb::GameObject> lastTouched;            // the touch layer's last touched body

    // Scene-changing name of the battle screen.
    static constexpr const char* kBattleScreen = "BattleMode";
    static constexpr const char* kGroupBuilderTag = GroupController::kTag;

    // ---- Spawning ----
    DataPool<Unit> SpamUnit(const std::string& codeName, bb::Vec3 pos, bool isMod = false,
                            bool isCustomizes = false);
    DataPool<ItemController> SpamItem(const std::string& codeName, bb::Vec3 pos);
    DataPool<DrivingController> SpamDriving(const std::string& codeName, bb::Vec3 pos);
    // Any other catalogue object (breakable material, prop): spawned and put in the history.
    bb::GameObject* SpamObject(const std::string& codeName, bb::Vec3 pos);

    // ---- Registration ----
    void AddUnit(Unit* unit);
    void AddItem(ItemController* item);
    void RemoveUnit(Unit* unit) override;
    void RemoveItem(ItemController* item) override;
    void RemoveDriving(DrivingController* item);
    void AddMaterial(MaterialController* material) override;
    void RemoveMaterial(MaterialController* material);
    void DropMaterial(MaterialController* material) override;
    void AddMaterialCustoms(MaterialCustom* m) override;
    void RemoveMaterialCustoms(MaterialCustom* m) override;
    void AddCacheSpawn(bb::GameObject* go);
    void RemoveCacheSpawn(bb::GameObject* go);

    // ---- Clearing ----
    void ClearCacheObj();
    void ClearCacheSelected(bb::GameObject* obj = nullptr);
    void ClearLatestCache();

    // ---- Searches ----
    Unit* GetNearestEnemy(Unit* center, float& dis, const std::vector<std::string>& codenameIgones,
                          bool igonesDeath, const std::vector<bb::Ref<Unit>>& UnitIgones);
    Unit* GetNearestEnemy(bb::Vec2 center, float& dis, const std::vector<std::string>& codenameIgones,
                          bool igonesDeath, const std::vector<bb::Ref<Unit>>& UnitIgones);
    Unit* GetNearestEnemy(bb::GameObject* center, float& dis, bool igonesDeath);
    Unit* GetNearestEnemyWithList(bb::Vec2 center, float& dis,
                                  const std::vector<bb::Ref<bb::Collider2D>>& collIgones,
                                  bool igonesDeath) override;
    BodyParts* SearchBodyParts(const std::string& id, bool igonesDeath) override;
    Unit* GetUnitWithID(const std::string& id);
    Unit* GetUnitWithGID(const std::string& id);
    ItemController* GetItemWeapon(const std::string& idGo, bool isGameObj, ItemSearchType isUsed) override;
    ItemController* GetAllItemNotUsed(const std::string& idGo);
    MaterialCustom* GetMaterialCustoms(int ID) override;
    MaterialController* GetMaterials(int ID) override;

    // ---- Camera, map, fight ----
    void CameraFollow(bb::Transform* target, Unit* unit) override;
    bb::Transform* CameraTarget() const override { return camTarget.Get(); }
    bb::GameObject* LastTouched() const override { return lastTouched.Get(); }
    void SelecteMap(int Stt);
    void StartBattle();
    int LimitUnit() const { return limitUnit; }
    const std::vector<bb::Ref<ItemController>>& Items() const { return items; }
    const std::vector<bb::Ref<DrivingController>>& Drivings() const override { return drivings; }
    bb::Camera* Camera() const;

    // ---- The figures' and items' view of the registry ----
    bool IsBattleMode() const override;
    void SetResistForce(bb::GameObject& object, float resistForce) override;
    void AddListeningEvent(int instanceId, ListeningEvent* hub) override;
    void RemoveListeningEvent(int instanceId, ListeningEvent* hub) override;
    void CloseUnitPopup(const std::string& codeName) override;
    Unit* GetNearestEnemy(Unit* center, float& dis, bool igonesDeath,
                          const std::vector<bb::Ref<Unit>>& ignores) override;
    Unit* GetNearestEnemy(bb::Vec2 center, float& dis, bool igonesDeath) override;
    HandItem* GetFreeWeapon(const std::string& idGo) override;

    // ---- The machines' view of the registry ----
    ItemController* FreeItem(int objectId) override;
    Unit* NearestFigure(bb::Vec2 center, const std::vector<bb::Ref<Unit>>& ignores) override;

    // ---- Engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class Filter>
    Unit* NearestOf(bb::Vec2 center, float& dis, Filter&& skip);
    void PruneUnits();
    void PruneItems();
    void PruneHistory();
    void IndexItem(ItemController* item);
    void UnindexItem(const ItemController* item);
    void CloseObjectPopups();
    bool IsRegistered(const Unit* unit) const;

    // The figures and their positions as of this frame's physics step, for the nearest-enemy
    // searches that every fighting figure runs every frame (positions only change in the step).
    struct NearCandidate {
        bb::Ref<Unit> unit;
        bb::Vec2 pos;
    };
    const std::vector<NearCandidate>& NearCandidates();
    void UnitsChanged() { ++unitsVersion_; }

    static inline bb::Ref<BattleManager> instance_;
    std::vector<NearCandidate> near_;  // in the registry's order
    std::vector<uint32_t> nearByX_;    // indices into near_ of figures at finite places, by x
    long nearFrame_ = -1, nearStep_ = -1;
    uint64_t unitsVersion_ = 0, nearVersion_ = ~uint64_t{0};
    size_t nearListSize_ = 0;
    std::unordered_set<int> unitIds_;                                // instance ids of units
    std::unordered_map<int, bb::Ref<ItemController>> itemByObject_;  // item root/collider object ids
    std::unordered_map<int, bb::Ref<MaterialController>> materialByObject_;
};

}  // namespace game
