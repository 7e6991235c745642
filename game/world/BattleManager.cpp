/*
 * Keeps the scene's lists of figures, items, materials and vehicles, and answers lookups and
 * nearest-figure searches over them. Awake installs this one object behind five registry
 * interfaces. Spawned things go from a template into their typed list and into CacheSpawns, the
 * history that ClearLatestCache undoes from the back and ClearCacheObj empties. The tables
 * unitIds_, itemByObject_ and materialByObject_ mirror the lists by instance number and have to
 * change with them. Searches share a cached snapshot of positions, which is rebuilt when the
 * frame, the physics step or the list of figures changes.
 */
#include "game/machines/MachineController.h"
#include "game/machines/PopupActivityMachine.h"
#include "game/world/BattleManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/ClothesManager.h"
#include "game/figures/FigureResources.h"
#include "game/figures/ListeningEvent.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/items/MaterialController.h"
#include "game/items/MaterialCustom.h"
#include "game/machines/GroupController.h"
#include "game/pools/PoolExtension.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupManager.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/DrivingController.h"

namespace game {

namespace {

// Destroyed, or going at the end of this frame.
bool Gone(const bb::Component* c) {
    // The null test has to come first because the others dereference c. A component also counts as
    // gone when just its object is being destroyed.
    return !c || c->IsDestroying() || c->gameObject()->IsDestroying();
}
bool Gone(const bb::GameObject* go) {
    return !go || go->IsDestroying();
}

template <class T>
void DropGone(std::vector<bb::Ref<T>>& list) {
    // The survivors keep their order, which the nearest-figure search relies on to break ties.
    std::erase_if(list, [](const bb::Ref<T>& ref) { return Gone(ref.Get()); });
}

// The instance number written as decimal text, or 0 when the text is not one.
int ParseId(const std::string& text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end test rejects trailing text: "12a" reads as 12 but stops before the a, so the result
    // is 0. Empty or overflowing text sets error. A leading minus sign is accepted.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

template <class T>
T* ComponentOfObject(int id) {
    // The cast yields null when the number belongs to something other than a game object, and Gone
    // then turns that into a null result.
    auto* go = dynamic_cast<bb::GameObject*>(bb::Object::FindByInstanceID(id));
    return Gone(go) ? nullptr : go->GetComponent<T>();
}

void ClearTweens(bb::Object* obj) {
    if (GameManager* gm = GameManager::Instance()) gm->ClearTweenObj(obj);
}

bool Passes(const ItemController& item, ItemSearchType isUsed) {
    // Used wants IsUsed to be true, and a value other than ALL or Used wants it false. For Void
    // and a used item the comparison is false == true, so the item does not pass.
    return isUsed == ItemSearchType::ALL || (isUsed == ItemSearchType::Used) == item.IsUsed();
}

}  // namespace

void BattleManager::Reflect(bb::TypeBuilder<BattleManager>& t) {
    t.Base<bb::Component>();
    t.Field("CamBattle", &BattleManager::CamBattle);
    t.Field("Maps", &BattleManager::Maps);
    t.Field("units", &BattleManager::units);
    t.Field("items", &BattleManager::items);
    t.Field("limitUnit", &BattleManager::limitUnit);
    t.Field("CurLimitUnit", &BattleManager::CurLimitUnit);
    t.Field("ColorBackgroundCameras", &BattleManager::ColorBackgroundCameras);
    t.Method("ClearCacheObj", &BattleManager::ClearCacheObj);
    t.Method("ClearLatestCache", &BattleManager::ClearLatestCache);
    t.Method("SelecteMap", &BattleManager::SelecteMap);
    t.Method("StartBattle", &BattleManager::StartBattle);
}

BattleManager* BattleManager::Instance() {
    return instance_.Get();
}

// Each slot is cleared only while it still points here, so a manager that installed itself later
// keeps its place. If OnDestroy has already given the slots up, these tests find nothing to do.
BattleManager::~BattleManager() {
    if (UnitRegistry::Instance() == this) UnitRegistry::Install(nullptr);
    if (ItemRegistry::Instance() == this) ItemRegistry::Install(nullptr);
    if (VehicleRegistry::Instance() == this) VehicleRegistry::Install(nullptr);
    if (MachineRegistry::Instance() == this) MachineRegistry::Install(nullptr);
    if (BuildingRegistry::Instance() == this) BuildingRegistry::Install(nullptr);
}

// ---- Lifecycle ----

void BattleManager::Awake() {
    // The latest manager to wake takes over the instance and the five slots from an earlier one.
    instance_ = this;
    UnitRegistry::Install(this);
    ItemRegistry::Install(this);
    VehicleRegistry::Install(this);
    MachineRegistry::Install(this);
    BuildingRegistry::Install(this);
}

void BattleManager::Start() {
    // Figures and items that are inactive at the start are dropped from the lists. Later prunes
    // test only for destruction, so something deactivated during play stays listed.
    std::erase_if(
        units, [](const bb::Ref<Unit>& u) { return Gone(u.Get()) || !u->gameObject()->activeInHierarchy(); });
    std::erase_if(items, [](const bb::Ref<ItemController>& i) {
        return Gone(i.Get()) || !i->gameObject()->activeInHierarchy();
    });
    DropGone(materialCustoms);
    DropGoneBuildingObjects();
    // The erasing above touched only the lists; these two calls rebuild the instance-number tables
    // from what is left.
    PruneUnits();
    PruneItems();
}

// Gives up the slots under the same condition as the destructor, and also resets instance_ if it
// still refers to this manager.
void BattleManager::OnDestroy() {
    if (UnitRegistry::Instance() == this) UnitRegistry::Install(nullptr);
    if (ItemRegistry::Instance() == this) ItemRegistry::Install(nullptr);
    if (VehicleRegistry::Instance() == this) VehicleRegistry::Install(nullptr);
    if (MachineRegistry::Instance() == this) MachineRegistry::Install(nullptr);
    if (BuildingRegistry::Instance() == this) BuildingRegistry::Install(nullptr);
    if (instance_ == this) instance_.Reset();
}

void BattleManager::Update() {
    bb::Camera* cam = Camera();
    // camTarget is required even when a figure is followed, so clearing it is enough to stop the
    // camera.
    if (!cam || !camTarget) return;
    bb::Transform& camera = cam->transform();
    if (Unit* unit = camUnit.Get()) {
        // When the followed figure dies both references are dropped, and the camera stays where it
        // last was.
        if (unit->isDeath) {
            camTarget.Reset();
            camUnit.Reset();
            return;
        }
        camera.SetPosition(unit->PosMain());
        return;
    }
    if (camUnit == nullptr && camTarget) camera.SetPosition(camTarget->position().xy());
}

// Prefers the assigned battle camera and falls back to the main one. The result can still be null,
// so callers test it.
bb::Camera* BattleManager::Camera() const {
    if (bb::Camera* cam = CamBattle.Get()) return cam;
    return bb::Camera::main();
}

// ---- Spawning ----

DataPool<Unit> BattleManager::SpamUnit(const std::string& codeName, bb::Vec3 pos, bool isMod,
                                       bool isCustomizes) {
    // isCustomizes wins over isMod, and either flag replaces codeName as the name looked up. With
    // both set, "UnitCustomizesInGame" is used.
    const std::string name = isCustomizes ? "UnitCustomizesInGame" : isMod ? "UnitModInGame" : codeName;
    const bb::Template* tmpl = FindResourceObj(name, TypeResourceObj::ITEM);
    if (!tmpl) return {};
    DataPool<Unit> data = SpawnSpecial<Unit>(tmpl, pos);
    // An object that turns out to have no Unit is despawned again and an empty result returned, so
    // nothing without its script gets into the lists. The item and vehicle versions do the same.
    if (!data.MainScript) {
        Despawn(data.Go.Get());
        return {};
    }
    AddUnit(data.MainScript.Get());
    return data;
}

DataPool<ItemController> BattleManager::SpamItem(const std::string& codeName, bb::Vec3 pos) {
    const bb::Template* tmpl = FindResourceObj(codeName, TypeResourceObj::ITEM);
    if (!tmpl) return {};
    DataPool<ItemController> data = SpawnSpecial<ItemController>(tmpl, pos);
    if (!data.MainScript) {
        Despawn(data.Go.Get());
        return {};
    }
    AddItem(data.MainScript.Get());
    // Bombs are marked as not takeable, in line with GetItemWeapon, which leaves them out of its
    // lookup by object.
    data.IsItemCanTake = data.MainScript->TypeWeapon != TypeWeapon::Bomb;
    return data;
}

DataPool<DrivingController> BattleManager::SpamDriving(const std::string& codeName, bb::Vec3 pos) {
    const bb::Template* tmpl = FindResourceObj(codeName, TypeResourceObj::ITEM);
    if (!tmpl) return {};
    DataPool<DrivingController> data = SpawnSpecial<DrivingController>(tmpl, pos);
    if (!data.MainScript) {
        Despawn(data.Go.Get());
        return {};
    }
    // The list and history entries are made directly here; RemoveDriving takes both out again.
    drivings.emplace_back(data.MainScript.Get());
    AddCacheSpawn(data.Go.Get());
    return data;
}

bb::GameObject* BattleManager::SpamObject(const std::string& codeName, bb::Vec3 pos) {
    const bb::Template* tmpl = FindResourceObj(codeName, TypeResourceObj::NONE);
    if (!tmpl) return nullptr;
    bb::GameObject* go = Spawn(tmpl, pos);
    // A plain object gets no typed list. Its history entry is what lets undo and a full clear
    // reach it.
    if (go) AddCacheSpawn(go);
    return go;
}

// ---- Registration ----

void BattleManager::AddUnit(Unit* unit) {
    if (!unit) return;
    // There is no test for duplicates, unlike in AddMaterial. Callers must add a figure once,
    // since a second call would list and count it twice.
    units.emplace_back(unit);
    unitIds_.insert(unit->GetInstanceID());
    // Has to follow a change to units, so that the nearest-figure search does not go on using its
    // old snapshot.
    UnitsChanged();
    AddCacheSpawn(unit->gameObject());
    ++CurLimitUnit;
}

void BattleManager::AddItem(ItemController* item) {
    if (!item) return;
    items.emplace_back(item);
    IndexItem(item);
    AddCacheSpawn(item->gameObject());
}

// A lookup in the number set instead of a scan of units. The set is only as fresh as the last add
// or prune, so callers that need a live figure also check Gone.
bool BattleManager::IsRegistered(const Unit* unit) const {
    return unit && unitIds_.contains(unit->GetInstanceID());
}

void BattleManager::PruneUnits() {
    DropGone(units);
    UnitsChanged();
    // The set is rebuilt from scratch, which removes the numbers of dropped figures without having
    // to know them. Dereferencing u is fine here because DropGone has just removed the empty
    // references.
    unitIds_.clear();
    for (const bb::Ref<Unit>& u : units) unitIds_.insert(u->GetInstanceID());
}

void BattleManager::PruneItems() {
    DropGone(items);
    // The table must be empty before indexing again, because IndexItem does not overwrite entries
    // that exist.
    itemByObject_.clear();
    for (const bb::Ref<ItemController>& i : items) IndexItem(i.Get());
}

void BattleManager::PruneHistory() {
    std::erase_if(CacheSpawns, [](const bb::Ref<bb::GameObject>& go) { return Gone(go.Get()); });
}

void BattleManager::IndexItem(ItemController* item) {
    // The item answers for its root and for every object that carries one of its colliders, so a
    // contact with the blade finds the item as a contact with the root does.
    itemByObject_.try_emplace(item->gameObject()->GetInstanceID(), item);
    // try_emplace keeps the first entry for an object. A collider on the root itself therefore
    // adds nothing, and if two items share an object, the earlier one in the list answers for it.
    for (const bb::Ref<bb::Collider2D>& c : item->Colliders())
        if (const bb::Collider2D* collider = c.Get())
            itemByObject_.try_emplace(collider->gameObject()->GetInstanceID(), item);
}

void BattleManager::UnindexItem(const ItemController* item) {
    // The search is by value because one item can be stored under several object numbers.
    std::erase_if(itemByObject_, [item](const auto& entry) { return entry.second.Get() == item; });
}

void BattleManager::RemoveUnit(Unit* unit) {
    if (!unit) return;
    auto it = std::find(units.begin(), units.end(), unit);
    // Only a listed figure was counted; a second removal must not lower the count again.
    if (it != units.end()) {
        units.erase(it);
        --CurLimitUnit;
    }
    // The history entry goes even if the figure was not listed. The object itself is not destroyed
    // here; ClearCacheSelected does that after this call.
    RemoveCacheSpawn(unit->gameObject());
    // Rebuilds unitIds_ and reports the change, which also covers the erase above.
    PruneUnits();
}

void BattleManager::RemoveItem(ItemController* item) {
    if (!item) return;
    auto it = std::find(items.begin(), items.end(), item);
    // An item that is not listed ends the call, and its history entry is left alone, unlike in
    // RemoveUnit.
    if (it == items.end()) return;
    items.erase(it);
    UnindexItem(item);
    RemoveCacheSpawn(item->gameObject());
    PruneItems();
}

void BattleManager::AddMaterial(MaterialController* material) {
    // Adding a material twice has no effect. Materials do not enter the history here;
    // ClearCacheObj collects them from this list itself.
    if (!material || std::find(materials.begin(), materials.end(), material) != materials.end()) return;
    materials.emplace_back(material);
    // The key is the instance number of the material's object, not of the component, and
    // GetMaterials expects the same number.
    materialByObject_[material->gameObject()->GetInstanceID()] = material;
}

void BattleManager::RemoveMaterial(MaterialController* material) {
    if (!material) return;
    DropMaterial(material);
    RemoveCacheSpawn(material->gameObject());
}

// Takes the material out of the list and the table but leaves the history untouched;
// RemoveMaterial does both.
void BattleManager::DropMaterial(MaterialController* material) {
    if (!material) return;
    std::erase(materials, bb::Ref<MaterialController>(material));
    materialByObject_.erase(material->gameObject()->GetInstanceID());
    DropGone(materials);
}

void BattleManager::AddMaterialCustoms(MaterialCustom* m) {
    if (!m || std::find(materialCustoms.begin(), materialCustoms.end(), m) != materialCustoms.end()) return;
    materialCustoms.emplace_back(m);
}

void BattleManager::RemoveMaterialCustoms(MaterialCustom* m) {
    std::erase(materialCustoms, bb::Ref<MaterialCustom>(m));
}

void BattleManager::AddCacheSpawn(bb::GameObject* go) {
    // Pruning on each addition keeps dead entries from piling up. New entries go to the back, and
    // undo depends on that order.
    PruneHistory();
    if (go) CacheSpawns.emplace_back(go);
}

void BattleManager::RemoveCacheSpawn(bb::GameObject* go) {
    PruneHistory();
    if (!go) return;
    auto it = std::find(CacheSpawns.begin(), CacheSpawns.end(), go);
    if (it != CacheSpawns.end()) CacheSpawns.erase(it);
}

// ---- Clearing ----

void BattleManager::RemoveDriving(DrivingController* item) {
    if (item) {
        std::erase_if(drivings, [item](const bb::Ref<DrivingController>& d) { return d.Get() == item; });
        RemoveCacheSpawn(item->gameObject());
    }
    // Runs for a null item too, so such a call still clears dead vehicles from the list.
    DropGone(drivings);
}

void BattleManager::CloseObjectPopups() {
    if (PopupManager* popups = PopupManager::Existing()) popups->ClearAllPopupActivity();
}

void BattleManager::ClearCacheObj() {
    // The registry's own children are the spawned things and the map decorations; the maps stay.
    for (bb::Transform* child : transform().children())
        if (std::find(Maps.begin(), Maps.end(), child->gameObject()) == Maps.end())
            CacheSpawns.emplace_back(child->gameObject());
    // Materials, machines and groups are appended to the history so that the single loop below
    // destroys everything. The same object may now appear twice, for example as a spawned child of
    // the registry.
    for (const bb::Ref<MaterialController>& m : materials)
        if (MaterialController* material = m.Get()) CacheSpawns.emplace_back(material->gameObject());
    for (const bb::Ref<MachineController>& m : machines)
        if (MachineController* machine = m.Get()) CacheSpawns.emplace_back(machine->gameObject());
    // Block groups go with their blocks.
    for (GroupController* group : Groups()) CacheSpawns.emplace_back(group->gameObject());
    for (const bb::Ref<bb::GameObject>& ref : CacheSpawns) {
        bb::GameObject* go = ref.Get();
        // Skips dead entries and also the second appearance of an object that this loop has
        // already destroyed.
        if (Gone(go)) continue;
        ClearTweens(go);
        bb::Destroy(go);
    }
    // The lists are emptied together with their number tables and the figure count; a table left
    // full would keep entries for things that are no longer listed.
    items.clear();
    itemByObject_.clear();
    units.clear();
    unitIds_.clear();
    UnitsChanged();
    CurLimitUnit = 0;
    drivings.clear();
    CacheSpawns.clear();
    machines.clear();
    BuildingObjects.clear();
    CloseObjectPopups();
    PopupActivityMachine::Close();
}

// Deletes one thing by climbing from the given object to the root that owns it and letting the
// first matching component on that root decide how it is unregistered. Without an argument it
// takes the body touched last.
void BattleManager::ClearCacheSelected(bb::GameObject* obj) {
    bb::GameObject* touched = lastTouched.Get();
    if (!obj) obj = touched;
    if (Gone(obj)) return;
    // The climb ends at an object with no parent or just below a group. For a bolt inside a block
    // inside a group it stops at the block, so the rest of the group is spared.
    bb::Transform* top = &obj->transform();
    while (top->parent() && !top->parent()->gameObject()->CompareTag(kGroupBuilderTag)) top = top->parent();
    bb::GameObject* root = top->gameObject();
    // A whole group handed in (a structure fallen off the map) goes as it is; the player's delete of
    // a touched group member takes that member.
    if (root->CompareTag(kGroupBuilderTag) && touched && touched != root && touched->transform().IsChildOf(&root->transform()))
        root = touched;
    // Tweens on the object are dropped before the branches below, so they do not go on driving
    // something that is being destroyed.
    ClearTweens(obj);
    // The order of the tests matters when a root has several of these components: the first match
    // wins and returns. Each branch unregisters before it destroys, as the Remove methods still
    // read the component's object.
    if (Unit* unit = root->GetComponent<Unit>()) {
        RemoveUnit(unit);
        CloseUnitPopup(unit->codeName);
        bb::Destroy(root);
        return;
    }
    if (MaterialController* material = root->GetComponent<MaterialController>()) {
        RemoveMaterial(material);
        CloseObjectPopups();
        bb::Destroy(root);
        return;
    }
    // Items and vehicles are recognised by their activity component, which then supplies the
    // controller that the lists actually hold.
    if (ActivityItem* activity = root->GetComponent<ActivityItem>()) {
        RemoveItem(activity->Item());
        CloseObjectPopups();
        bb::Destroy(root);
        return;
    }
    if (ActivityDriving* driving = root->GetComponent<ActivityDriving>()) {
        RemoveDriving(driving->Controller());
        CloseObjectPopups();
        bb::Destroy(root);
        return;
    }
    if (MachineController* machine = root->GetComponent<MachineController>()) {
        PopupActivityMachine::Close();
        RemoveMachine(machine);
        bb::Destroy(root);
        return;
    }
    // Only the clothes component is destroyed here and the code carries on, so an object that has
    // a sprite loses its clothes handling but stays in the scene.
    if (ClothesManager* clothes = root->GetComponent<ClothesManager>()) bb::Destroy(clothes);
    // Sprite-only decoration stays.
    if (obj->GetComponent<bb::SpriteRenderer>()) return;
    // This last case destroys the object handed in, not the root found by the climb.
    bb::Destroy(obj);
    DropGoneBuildingObjects();
}

void BattleManager::ClearLatestCache() {
    // A copy destroyed elsewhere would block undo for good: the history forgets such entries first.
    PruneHistory();
    if (CacheSpawns.empty()) return;
    // The prune above left only live entries, so last is not null.
    bb::GameObject* last = CacheSpawns.back().Get();
    CacheSpawns.pop_back();
    bb::Destroy(last);
    // These prunes come after Destroy on purpose: Gone also tests the owning object, so a figure,
    // item or vehicle on the object just destroyed leaves its list now.
    PruneItems();
    PruneUnits();
    DropGone(drivings);
    CloseObjectPopups();
}

// ---- Searches ----

const std::vector<BattleManager::NearCandidate>& BattleManager::NearCandidates() {
    // The snapshot holds for one frame and one physics step, as figures may move in either. The
    // version and the size catch changes to the list within that time; the size notices growth or
    // shrinkage even without a call to UnitsChanged.
    const long frame = bb::Time::frameCount();
    const bb::PhysicsWorld* physics = bb::PhysicsWorld::Current();
    const long step = physics ? physics->stepCount() : 0;
    if (frame == nearFrame_ && step == nearStep_ && unitsVersion_ == nearVersion_ &&
        units.size() == nearListSize_)
        return near_;
    // near_ holds the live figures in registry order, and nearByX_ holds indexes into it sorted by
    // x. Keeping both allows a search by position while ties are still settled by registry order.
    near_.clear();
    nearByX_.clear();
    for (const bb::Ref<Unit>& ref : units)
        if (Unit* u = ref.Get(); !Gone(u)) {
            const bb::Vec2 pos = u->PosMain();
            // A figure at no finite place is at no finite distance: it is never the nearest.
            if (std::isfinite(pos.x) && std::isfinite(pos.y)) nearByX_.push_back(static_cast<uint32_t>(near_.size()));
            near_.push_back({ref, pos});
        }
    // The finite test above also protects this sort, since a NaN would break the strict ordering
    // that std::sort requires.
    std::sort(nearByX_.begin(), nearByX_.end(),
              [&](uint32_t a, uint32_t b) { return near_[a].pos.x < near_[b].pos.x; });
    nearFrame_ = frame;
    nearStep_ = step;
    nearVersion_ = unitsVersion_;
    nearListSize_ = units.size();
    return near_;
}

// Finds the nearest figure that skip does not reject, and sets dis to its distance. If nobody
// qualifies, the result is null and dis is the largest float, so callers should test the pointer
// and not the distance.
template <class Filter>
Unit* BattleManager::NearestOf(bb::Vec2 center, float& dis, Filter&& skip) {
    dis = std::numeric_limits<float>::max();
    Unit* kept = nullptr;
    uint32_t keptIndex = 0;
    const std::vector<NearCandidate>& near = NearCandidates();
    // From a place at no finite point every distance is infinite or undefined: nobody is near.
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return nullptr;
    auto consider = [&](uint32_t i) {
        const NearCandidate& c = near[i];
        // The snapshot may be older than a destruction in the same frame, so each candidate is
        // checked again before it can win.
        Unit* live = c.unit.Get();
        if (!live || live->IsDestroying() || live->gameObject()->IsDestroying() || skip(*live)) return;
        const float d = bb::Vec2::Distance(center, c.pos);
        // Equal distances: the later figure (in the registry's order) wins.
        if (d < dis || (d == dis && (!kept || i > keptIndex))) {
            dis = d;
            kept = live;
            keptIndex = i;
        }
    };
    // Outwards from the centre's x in both directions, each side until its horizontal gap alone is
    // more than the best distance (a distance is never below its horizontal part, rounding included).
    auto beyond = [&](uint32_t i) {
        // The comparison is strict, so a figure whose gap equals the best distance is still
        // considered and can win the tie.
        const float dx = center.x - near[i].pos.x;
        return std::sqrt(dx * dx) > dis;
    };
    // Finds the first figure whose x is not below the centre's. The right side starts there and
    // the left side just before it, so no figure is visited twice.
    const auto first = std::lower_bound(nearByX_.begin(), nearByX_.end(), center.x,
                                        [&](uint32_t i, float x) { return near_[i].pos.x < x; });
    size_t right = static_cast<size_t>(first - nearByX_.begin()), left = right;
    bool goRight = true, goLeft = true;
    // Example with the centre at (0, 0) and figures at (-1, 5), (2, 0) and (7, 0): the right side
    // takes the second, and dis becomes 2. The left side looks at the first, whose gap is 1 but
    // whose distance is about 5.1. The third has a gap of 7, more than 2, so the right side stops
    // without measuring it.
    while (goRight || goLeft) {
        if (goRight) {
            if (right == nearByX_.size() || beyond(nearByX_[right]))
                goRight = false;
            else
                consider(nearByX_[right++]);
        }
        if (goLeft) {
            if (left == 0 || beyond(nearByX_[left - 1]))
                goLeft = false;
            else
                consider(nearByX_[--left]);
        }
    }
    return kept;
}

namespace {
bool Listed(const std::vector<bb::Ref<Unit>>& list, const Unit& u) {
    for (const bb::Ref<Unit>& r : list)
        if (r.Get() == &u) return true;
    return false;
}
bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

Unit* BattleManager::GetNearestEnemy(Unit* center, float& dis, const std::vector<std::string>& codenameIgones,
                                     bool igonesDeath, const std::vector<bb::Ref<Unit>>& UnitIgones) {
    if (!center) {
        dis = std::numeric_limits<float>::max();
        return nullptr;
    }
    // Team 0 means no team. A centre on team 2 passes over the others on team 2, while a centre on
    // team 0 passes over just itself, and others on team 0 can be found.
    const int team = center->teamID;
    return NearestOf(center->PosMain(), dis, [&](const Unit& u) {
        return (igonesDeath && u.isDeath) || (!UnitIgones.empty() && Listed(UnitIgones, u)) ||
               (team != 0 && u.teamID == team) || &u == center ||
               (!codenameIgones.empty() && Listed(codenameIgones, u.codeName));
    });
}

Unit* BattleManager::GetNearestEnemy(bb::Vec2 center, float& dis,
                                     const std::vector<std::string>& codenameIgones, bool igonesDeath,
                                     const std::vector<bb::Ref<Unit>>& UnitIgones) {
    // A bare point has no team and no figure of its own, so a figure standing exactly there is a
    // valid result at distance 0.
    return NearestOf(center, dis, [&](const Unit& u) {
        return (igonesDeath && u.isDeath) || (!UnitIgones.empty() && Listed(UnitIgones, u)) ||
               (!codenameIgones.empty() && Listed(codenameIgones, u.codeName));
    });
}

Unit* BattleManager::GetNearestEnemy(bb::GameObject* center, float& dis, bool igonesDeath) {
    if (!center) {
        dis = std::numeric_limits<float>::max();
        return nullptr;
    }
    // Only death can exclude a figure here. If the object belongs to a figure, that same figure
    // may be returned.
    return NearestOf(center->transform().position().xy(), dis,
                     [&](const Unit& u) { return igonesDeath && u.isDeath; });
}

Unit* BattleManager::GetNearestEnemyWithList(bb::Vec2 center, float& dis,
                                             const std::vector<bb::Ref<bb::Collider2D>>& collIgones,
                                             bool igonesDeath) {
    return NearestOf(center, dis, [&](const Unit& u) {
        if (igonesDeath && u.isDeath) return true;
        // One listed collider on one part is enough to pass over the whole figure. The test on c
        // matters: without it an empty entry would equal the missing collider of a part and
        // wrongly exclude its figure.
        for (const bb::Ref<BodyParts>& p : u.BodyParts()) {
            const BodyParts* part = p.Get();
            if (!part) continue;
            for (const bb::Ref<bb::Collider2D>& c : collIgones)
                if (c && (c == part->polygonCollider.Get() || c == part->BoneCollider.Get())) return true;
        }
        return false;
    });
}

Unit* BattleManager::GetNearestEnemy(Unit* center, float& dis, bool igonesDeath,
                                     const std::vector<bb::Ref<Unit>>& ignores) {
    // Uses the full overload with no names to ignore, so the team rule and the exclusion of the
    // centre itself apply here too.
    return GetNearestEnemy(center, dis, {}, igonesDeath, ignores);
}

Unit* BattleManager::GetNearestEnemy(bb::Vec2 center, float& dis, bool igonesDeath) {
    return GetNearestEnemy(center, dis, {}, igonesDeath, {});
}

BodyParts* BattleManager::SearchBodyParts(const std::string& id, bool igonesDeath) {
    // A part is found through its own object; it counts only while its figure is listed here and
    // still has the part in its list (parts that broke off leave it).
    BodyParts* part = ComponentOfObject<BodyParts>(ParseId(id));
    // unit may be null at this point; IsRegistered returns false for null, so the tests after it
    // can dereference it.
    Unit* unit = part ? part->mainBody.Get() : nullptr;
    if (!IsRegistered(unit) || Gone(unit) || (igonesDeath && unit->isDeath)) return nullptr;
    return unit->GetBodyParts(id) == part ? part : nullptr;
}

// Compares the figure's own id text, whereas GetUnitWithGID takes the instance number of the
// figure's object written as text. The two are not interchangeable.
Unit* BattleManager::GetUnitWithID(const std::string& id) {
    for (const bb::Ref<Unit>& ref : units)
        if (Unit* u = ref.Get(); !Gone(u) && u->id == id) return u;
    return nullptr;
}

Unit* BattleManager::GetUnitWithGID(const std::string& id) {
    Unit* unit = ComponentOfObject<Unit>(ParseId(id));
    // The registration test keeps out figures that exist in the scene but are not in this
    // manager's list.
    return IsRegistered(unit) ? unit : nullptr;
}

ItemController* BattleManager::GetItemWeapon(const std::string& idGo, bool isGameObj, ItemSearchType isUsed) {
    // Two different keys share this parameter. With isGameObj false it is the item's own id, found
    // by a scan that includes bombs; with true it is an object's number, found through the table,
    // and bombs are refused.
    if (!isGameObj) {
        for (const bb::Ref<ItemController>& ref : items)
            if (ItemController* item = ref.Get(); !Gone(item) && item->id == idGo && Passes(*item, isUsed))
                return item;
        return nullptr;
    }
    auto it = itemByObject_.find(ParseId(idGo));
    if (it == itemByObject_.end()) return nullptr;
    ItemController* item = it->second.Get();
    if (Gone(item) || item->TypeWeapon == TypeWeapon::Bomb || !Passes(*item, isUsed)) return nullptr;
    return item;
}

ItemController* BattleManager::GetAllItemNotUsed(const std::string& idGo) {
    // The same table lookup as in GetItemWeapon, but bombs are accepted and the item must be
    // unused.
    auto it = itemByObject_.find(ParseId(idGo));
    if (it == itemByObject_.end()) return nullptr;
    ItemController* item = it->second.Get();
    return Gone(item) || item->IsUsed() ? nullptr : item;
}

ItemController* BattleManager::FreeItem(int objectId) { return GetAllItemNotUsed(std::to_string(objectId)); }

Unit* BattleManager::NearestFigure(bb::Vec2 center, const std::vector<bb::Ref<Unit>>& ignores) {
    float dis = 0;
    // Dead figures are passed over and the distance is thrown away. Since the centre is a point,
    // teams play no part.
    return GetNearestEnemy(center, dis, {}, true, ignores);
}

MaterialCustom* BattleManager::GetMaterialCustoms(int ID) {
    for (const bb::Ref<MaterialCustom>& ref : materialCustoms)
        if (MaterialCustom* m = ref.Get(); m && m->IDMaterial == ID) return m;
    return nullptr;
}

MaterialController* BattleManager::GetMaterials(int ID) {
    auto it = materialByObject_.find(ID);
    if (it == materialByObject_.end()) return nullptr;
    // The table may still hold a material that is being destroyed, so the entry is checked before
    // it is handed out.
    MaterialController* m = it->second.Get();
    return Gone(m) ? nullptr : m;
}

// ---- Camera, map, fight ----

void BattleManager::CameraFollow(bb::Transform* target, Unit* unit) {
    // Both values are replaced together, so a call without a figure also ends the following of the
    // previous one. Update does nothing without a target, even if a figure is given.
    camTarget = target;
    camUnit = unit;
}

void BattleManager::SelecteMap(int Stt) {
    if (Stt < 0) return;
    // Colours and maps have separate limits. With four colours and three maps, index 3 changes the
    // background and leaves the maps as they are.
    if (bb::Camera* cam = Camera(); cam && Stt < static_cast<int>(ColorBackgroundCameras.size()))
        cam->backgroundColor = ColorBackgroundCameras[Stt];
    if (Maps.empty() || Stt >= static_cast<int>(Maps.size())) return;
    // The maps are switched off first so that just the chosen one ends up active. If its entry is
    // empty, no map is left active.
    for (const bb::Ref<bb::GameObject>& map : Maps)
        if (bb::GameObject* m = map.Get()) m->SetActive(false);
    if (bb::GameObject* chosen = Maps[Stt].Get()) chosen->SetActive(true);
}

void BattleManager::StartBattle() {
    // Loops over a copy, so the iteration stays valid even if picking up or attacking changes
    // units.
    auto figures = units;
    for (const bb::Ref<Unit>& ref : figures) {
        Unit* u = ref.Get();
        ActivityUnit* activity = u ? u->ActivityUnit() : nullptr;
        // Figures that are already ReadyFight are left alone, so calling this again affects just
        // those that are not.
        if (!activity || activity->ReadyFight) continue;
        activity->PickUpObj();
        activity->StartAutoAtk();
    }
}

// ---- The figures' and items' view ----

bool BattleManager::IsBattleMode() const {
    GUIManager* gui = GUIManager::Instance();
    // Without a GUI manager the answer is false.
    return gui && gui->IsBattleMode();
}

void BattleManager::SetResistForce(bb::GameObject& object, float resistForce) {
    // IDMaterial is matched against the object's instance number; an object with no such entry is
    // ignored.
    if (MaterialCustom* m = GetMaterialCustoms(object.GetInstanceID())) m->resistForce = resistForce;
}

void BattleManager::AddListeningEvent(int instanceId, ListeningEvent* hub) {
    // There is one hub per number, and a later one replaces the earlier.
    listeningEvents[instanceId] = hub;
}

void BattleManager::RemoveListeningEvent(int instanceId, ListeningEvent* hub) {
    auto it = listeningEvents.find(instanceId);
    // Only the hub now stored, or an empty entry, is removed. A replaced hub that signs off late
    // therefore does not take out its successor.
    if (it != listeningEvents.end() && (it->second.Get() == hub || !it->second)) listeningEvents.erase(it);
}

void BattleManager::CloseUnitPopup(const std::string&) {
    // The figure control popup watches its own figure and closes when it dies or leaves the world;
    // another figure of the same kind dying leaves it open.
}

HandItem* BattleManager::GetFreeWeapon(const std::string& idGo) {
    // Void selects items not in use. Bombs are left out on this path, whereas FreeItem can return
    // one.
    return GetItemWeapon(idGo, true, ItemSearchType::Void);
}

}  // namespace game
