#pragma once
// The base of every weapon action: the damage parameters come from the item that fired it when
// there is one, and from the action's own defaults otherwise (a machine's or a figure's action).
// Four ways drive an action: an item's OnActive, a figure's attack event, a machine, and a forced
// shot; each is overridden by the weapons.
#include <span>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/MeshTypes.h"
#include "game/util/Enums.h"

namespace game {

class ActivityItem;
class ActivityUnit;
class ItemController;

class ActionBase : public bb::Component {
    BB_COMPONENT(ActionBase)
public:
    static void Reflect(bb::TypeBuilder<ActionBase>& t);

    float dmgDefault = 0;                                       // damage off an item
    int breakMeshDefault = 0;                                   // hole size off an item
    float ForceImpactDefault = 0;                               // push off an item
    bb::Ref<bb::Transform> directionPointDefault;               // muzzle marker off an item
    MeshMaterial CanBreakMaterialDefault = MeshMaterial::NONE;  // breakable material off an item
    bb::Ref<bb::GameObject> center;                             // reference point of the action
    bb::Ref<ActivityItem> activityItem;                         // the activation that last fired it
    bb::Ref<ActivityUnit> activityUnit;                         // the figure that last fired it

    // ---- Parameter answers ----
    float dmg() const;
    int breakMesh() const;
    float ForceImpact() const;
    bb::Transform* DirectionPoint() const;
    MeshMaterial CanBreakMesh() const;
    // The hit points of a cast, in cast order (written into `out`, which is cleared first).
    static void Points(std::span<const bb::RaycastHit2D> hits, std::vector<bb::Vec2>& out);

    // ---- The four ways in ----
    virtual void OnActiveItem(ActivityItem* activity);
    virtual void OnActiveUnit(ActivityUnit* unit);
    virtual void OnActive() {}
    virtual void EnforceActive() {}

protected:
    // The item behind the last activation, when there is one.
    ItemController* Item() const;
    // Position of the reference point: `center`, or the action's own object.
    bb::Vec2 CenterPosition() const;
};

}  // namespace game
