/*
 * Turns the code names of a customize record into part objects worn under a figure's attachment
 * points. The per-limb methods pass a point, a code name and an area to DressPoint, which spawns
 * the part's template through the pool and places it by the config entry that FindItemCustomize
 * returns. A null point or an unknown code name ends in nullptr, so a partly wired figure can
 * still be dressed.
 */
#include "game/creator/CustomizeDress.h"

#include "engine/physics/Collider2D.h"
#include "game/config/ConfigManager.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"
#include "game/resources/GameResources.h"
#include "game/save/UnitCustomizeSave.h"

namespace game {

const ItemCustomize* FindItemCustomize(std::string_view area, std::string_view codeName) {
    const auto* items =
        ConfigManager::Instance().CustomizesConfig().ItemCustomizeConfigs.Find(std::string(area));
    if (!items) return nullptr;
    for (const ItemCustomize& item : *items)
        if (item.CodeName == codeName) return &item;
    return nullptr;
}

bb::GameObject* DressPoint(bb::Transform* point, const std::string& codeName, std::string_view area) {
    if (!point) return nullptr;
    // Emptying comes before the checks on the name, so an empty or unknown code name leaves the
    // point bare instead of keeping the old part.
    DestroyAllChildWithPool(*point);
    if (codeName.empty()) return nullptr;
    GameResources* resources = GameResources::Current();
    const bb::Template* tmpl =
        resources ? resources->GetResourceObj(codeName, TypeResourceObj::CUSTOMIZES) : nullptr;
    if (!tmpl) return nullptr;
    bb::GameObject* part = SpawnLocal(tmpl, bb::Vec3{}, point);
    if (!part) return nullptr;
    part->transform().SetLocalEulerAngles({0, 0, 0});
    // A part without an entry in the area's list is still worn, with the scale and position it was
    // spawned with.
    if (const ItemCustomize* item = FindItemCustomize(area, codeName)) {
        // The depth scale stays 1: a flat scale of 0 would leave the transform without an inverse.
        part->transform().SetLocalScale({item->SizePivot.X, item->SizePivot.Y, 1});
        part->transform().SetLocalPosition({item->PosPivot.X, item->PosPivot.Y, 0});
    }
    // A part that collides (a blade on the arm) passes through its own wearer.
    if (Unit* wearer = point->gameObject()->GetComponentInParent<Unit>())
        for (bb::Collider2D* collider : part->GetComponentsInChildren<bb::Collider2D>())
            wearer->IgnoreCollisionsWithBodys(collider);
    return part;
}

void CustomizePoints::DressAll(const UnitCustomizeSave& save) const {
    DressHead(save);
    DressHands(save);
    DressLegs(save);
}

void CustomizePoints::DressHead(const UnitCustomizeSave& save) const {
    // A face picture takes the place of the head part: the point is emptied and CodeNameHead is
    // ignored even when it is set.
    if (save.TexHead) {
        if (head) DestroyAllChildWithPool(*head);
        return;
    }
    DressPoint(head, save.CodeNameHead, kAreaHead);
}

void CustomizePoints::DressHands(const UnitCustomizeSave& save) const {
    DressPoint(rHand, save.CodeNameRHand, kAreaHand);
    DressPoint(lHand, save.CodeNameLHand, kAreaHand);
}

void CustomizePoints::DressLegs(const UnitCustomizeSave& save) const {
    DressPoint(rLeg, save.CodeNameRLeg, kAreaLeg);
    DressPoint(lLeg, save.CodeNameLLeg, kAreaLeg);
}

}  // namespace game
