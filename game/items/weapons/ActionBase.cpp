/*
 * Answers a weapon's questions about damage, push, hole size and breakable material from one of
 * two sources. OnActiveItem stores the activation, Item() follows it to the item, and each answer
 * reads that item at the moment it is asked, falling back to the action's own default when there
 * is none. A weapon that overrides OnActiveItem or OnActiveUnit therefore has to call the base
 * version before it asks for parameters.
 */
#include "game/items/weapons/ActionBase.h"

#include "engine/core/GameObject.h"
#include "game/figures/ActivityUnit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"

namespace game {

void ActionBase::Reflect(bb::TypeBuilder<ActionBase>& t) {
    t.Base<bb::Component>();
    t.Field("dmgDefault", &ActionBase::dmgDefault);
    t.Field("breakMeshDefault", &ActionBase::breakMeshDefault);
    t.Field("ForceImpactDefault", &ActionBase::ForceImpactDefault);
    t.Field("directionPointDefault", &ActionBase::directionPointDefault);
    t.Field("CanBreakMaterialDefault", &ActionBase::CanBreakMaterialDefault);
    t.Field("center", &ActionBase::center);
    t.Field("activityItem", &ActionBase::activityItem);
    t.Field("activityUnit", &ActionBase::activityUnit);
    t.Method("OnActiveItem", &ActionBase::OnActiveItem);
    t.Method("OnActiveUnit", &ActionBase::OnActiveUnit);
    t.Method("OnActive", &ActionBase::OnActive);
    t.Method("EnforceActive", &ActionBase::EnforceActive);
}

ItemController* ActionBase::Item() const {
    ActivityItem* activity = activityItem.Get();
    return activity ? activity->Item() : nullptr;
}

float ActionBase::dmg() const {
    const ItemController* item = Item();
    return item ? item->Dmg : dmgDefault;
}

int ActionBase::breakMesh() const {
    const ItemController* item = Item();
    return item ? item->ParameterRangeBreakBody : breakMeshDefault;
}

float ActionBase::ForceImpact() const {
    const ItemController* item = Item();
    return item ? item->ParameterForceImpact : ForceImpactDefault;
}

bb::Transform* ActionBase::DirectionPoint() const {
    // The marker belongs to the activation, not to the item, so an activation's marker is returned
    // even when it is empty. The default serves only when there is no activation, and callers must
    // accept nullptr.
    if (ActivityItem* activity = activityItem.Get()) return activity->DirectionPoint.Get();
    return directionPointDefault.Get();
}

MeshMaterial ActionBase::CanBreakMesh() const {
    const ItemController* item = Item();
    return item ? item->CanBreakMaterial : CanBreakMaterialDefault;
}

void ActionBase::Points(std::span<const bb::RaycastHit2D> hits, std::vector<bb::Vec2>& out) {
    out.clear();
    for (const bb::RaycastHit2D& hit : hits) out.push_back(hit.point);
}

// The reference is kept after the shot, so later answers still come from this item until another
// activation replaces it. Passing nullptr brings the defaults back.
void ActionBase::OnActiveItem(ActivityItem* activity) {
    activityItem = activity;
}

void ActionBase::OnActiveUnit(ActivityUnit* unit) {
    activityUnit = unit;
}

bb::Vec2 ActionBase::CenterPosition() const {
    if (bb::GameObject* c = center.Get()) return c->transform().position().xy();
    return transform().position().xy();
}

}  // namespace game
