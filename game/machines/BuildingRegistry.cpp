/*
 * Keeps the list of placed blocks and finds the closest pair of snap points for a dragged block or
 * group. Blocks add themselves when they start and reach the registry through one installed
 * pointer. The searches compare every candidate pair on each call and skip blocks that are
 * inactive or being destroyed, so stale entries in the list do no harm. FinishAligning completes
 * the pending slides of groups and blocks so their joints are made.
 */
#include "game/machines/BuildingRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/machines/BuildingObject.h"
#include "game/machines/GroupController.h"

namespace game {

namespace {
// Not owned: whoever installs a registry keeps it alive, and installing null leaves the blocks
// without one.
BuildingRegistry* installed = nullptr;

bool Live(const BuildingObject* block) {
    return block && !block->IsDestroying() && block->gameObject()->activeInHierarchy();
}

// Depth is ignored, so blocks drawn at different z values can still snap.
float PlaneDistance(const bb::Transform& a, const bb::Transform& b) {
    return bb::Vec2::Distance(a.position().xy(), b.position().xy());
}
}  // namespace

DataNearlyObj::operator bool() const {
    return NearlyPoint && MainMinPoint && BuildingObject;
}

DataNearlyGroup::operator bool() const {
    return NearlyPoint && MainMinPoint && TargetBuildingObject && MainBuildingObject;
}

BuildingRegistry::~BuildingRegistry() {
    // Clears the pointer only if it is still this registry; destroying an old one must not
    // uninstall its successor.
    if (installed == this) installed = nullptr;
}

BuildingRegistry* BuildingRegistry::Instance() { return installed; }
void BuildingRegistry::Install(BuildingRegistry* registry) { installed = registry; }

void BuildingRegistry::AddBuildingObject(BuildingObject* block) {
    if (!block) return;
    // Adding a block twice has no effect, which keeps the placing order and stops a block from
    // being searched twice.
    for (const auto& ref : BuildingObjects)
        if (ref.Get() == block) return;
    BuildingObjects.emplace_back(block);
}

void BuildingRegistry::DropGoneBuildingObjects() {
    // Inactive blocks stay listed, so they can be found again once they are active.
    std::erase_if(BuildingObjects, [](const bb::Ref<BuildingObject>& ref) { return !ref || ref->IsDestroying(); });
}

DataNearlyObj BuildingRegistry::GetPointsNearMain(const BuildingObject* main, float range) const {
    DataNearlyObj best;
    if (!main) return best;
    float bestDistance = range;
    bool found = false;
    for (const auto& ref : BuildingObjects) {
        BuildingObject* other = ref.Get();
        // Members of the block's own group are not excluded, so a block can snap again inside its
        // group; OnSelected handles that case.
        if (other == main || !Live(other)) continue;
        for (const auto& pointRef : other->Points) {
            bb::Transform* point = pointRef.Get();
            if (!point) continue;
            for (const auto& mineRef : main->Points) {
                bb::Transform* mine = mineRef.Get();
                if (!mine) continue;
                const float d = PlaneDistance(*point, *mine);
                // The best distance starts at the range, so the found flag is needed to accept a
                // first pair lying exactly on the limit. With range 2, a pair at 2.0 is taken, a
                // second at 2.0 is passed over, and one at 1.5 replaces the first.
                if (d > range || (found && !(d < bestDistance))) continue;
                found = true;
                bestDistance = d;
                best.NearlyPoint = point;
                best.MainMinPoint = mine;
                best.BuildingObject = other;
            }
        }
    }
    return best;
}

DataNearlyGroup BuildingRegistry::GetPointsNearGroup(const GroupController* group, float range) const {
    DataNearlyGroup best;
    if (!group) return best;
    float bestDistance = range;
    bool found = false;
    for (const auto& ref : BuildingObjects) {
        BuildingObject* other = ref.Get();
        // The whole group moves as one, so a snap to one of its own members would be meaningless;
        // they are skipped.
        if (!Live(other) || group->Holds(other)) continue;
        for (const auto& pointRef : other->Points) {
            bb::Transform* point = pointRef.Get();
            if (!point) continue;
            // Only cached points take part, so the cache must be current before a group is
            // dragged. Entries whose point or owner is gone are passed over.
            for (const CachePointGroup& cached : group->PointsCache()) {
                bb::Transform* mine = cached.Point.Get();
                BuildingObject* owner = cached.Parent.Get();
                if (!mine || !owner) continue;
                const float d = PlaneDistance(*point, *mine);
                if (d > range || (found && !(d < bestDistance))) continue;
                found = true;
                bestDistance = d;
                best.NearlyPoint = point;
                best.MainMinPoint = mine;
                best.TargetBuildingObject = other;
                best.MainBuildingObject = owner;
            }
        }
    }
    return best;
}

void BuildingRegistry::FinishAligning() {
    for (GroupController* group : Groups()) group->FinishAligning();
    // A copy: finishing a slide may add joints, never blocks, but stays safe either way.
    const std::vector<bb::Ref<BuildingObject>> blocks = BuildingObjects;
    // For a block still sliding, this runs the completion set in OnSelected right away, so the
    // joint it was waiting to make is made before this returns.
    for (const auto& ref : blocks)
        if (BuildingObject* block = ref.Get()) block->FinishAligning();
}

std::vector<GroupController*> BuildingRegistry::Groups() const {
    std::vector<GroupController*> out;
    // Reads g_control directly instead of Group(), so a group that no longer lists the block is
    // still returned. Each group appears once, in order of first mention: five blocks naming two
    // groups give two entries.
    for (const auto& ref : BuildingObjects)
        if (BuildingObject* block = ref.Get())
            if (GroupController* group = block->g_control.Get(); group && std::ranges::find(out, group) == out.end())
                out.push_back(group);
    return out;
}

}  // namespace game
