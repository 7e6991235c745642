#pragma once
// The scene registry as items and breakable objects see it. The world registry (BattleManager)
// implements it and installs itself while it lives; without one, items and objects work on their
// own (no weapon look-ups, no aiming targets).
#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "game/items/ItemEnums.h"

namespace game {

class ItemController;
class MaterialController;
class MaterialCustom;
class Unit;

class ItemRegistry {
public:
    virtual ~ItemRegistry();

    static ItemRegistry* Instance();
    static void Install(ItemRegistry* registry);

    // The registered item whose object's instance id text is idGo (bombs excluded), by use state.
    virtual ItemController* GetItemWeapon(const std::string& idGo, bool isGameObj, ItemSearchType isUsed) = 0;
    // The nearest figure to a point (dead ones skipped when asked); dis gets its distance.
    virtual Unit* GetNearestEnemy(bb::Vec2 center, float& dis, bool igonesDeath) = 0;
    // An item leaving the world (back to its pool) leaves the registry's lists.
    virtual void RemoveItem(ItemController* item) = 0;
    // Breakable objects and custom materials announce themselves.
    virtual void AddMaterial(MaterialController* material) = 0;
    // Leaves the list of breakable objects (broken or gone); its spawn history entry stays.
    virtual void DropMaterial(MaterialController* material) = 0;
    virtual void AddMaterialCustoms(MaterialCustom* material) = 0;
    virtual void RemoveMaterialCustoms(MaterialCustom* material) = 0;
    // The penetration data and the breakable object registered under an object's instance id.
    virtual MaterialCustom* GetMaterialCustoms(int ID) = 0;
    virtual MaterialController* GetMaterials(int ID) = 0;
};

}  // namespace game
