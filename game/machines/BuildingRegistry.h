#pragma once
// The scene registry as building blocks see it: the list of placed blocks and the snap searches
// over it. The world registry (BattleManager) carries it and installs it while it lives; without
// one, blocks find no neighbours and never snap.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class BuildingObject;
class GroupController;

// The nearest pair of snap points between a moving block and another block.
struct DataNearlyObj {
    bb::Ref<bb::Transform> NearlyPoint;            // the other block's point
    bb::Ref<bb::Transform> MainMinPoint;           // the moving block's point
    bb::Ref<game::BuildingObject> BuildingObject;  // the other block
    explicit operator bool() const;  // a pair was found
};

// The nearest pair between a group's cached points and a block outside the group.
struct DataNearlyGroup {
    bb::Ref<bb::Transform> NearlyPoint;                   // the outside block's point
    bb::Ref<bb::Transform> MainMinPoint;                  // the group's cached point
    bb::Ref<game::BuildingObject> TargetBuildingObject;  // the outside block
    bb::Ref<game::BuildingObject> MainBuildingObject;    // the member owning the cached point
    explicit operator bool() const;  // a pair was found
};

class BuildingRegistry {
public:
    virtual ~BuildingRegistry();

    static BuildingRegistry* Instance();
    static void Install(BuildingRegistry* registry);

    std::vector<bb::Ref<BuildingObject>> BuildingObjects;  // placed blocks, in placing order

    void AddBuildingObject(BuildingObject* block);
    // Forgets destroyed blocks.
    void DropGoneBuildingObjects();
    // Over every other block, each of its points against each point of `main`: the closest pair
    // no farther apart than `range` (the first found wins a tie). Empty when none qualifies.
    DataNearlyObj GetPointsNearMain(const BuildingObject* main, float range) const;
    // The same between the group's cached points and the points of blocks outside the group.
    DataNearlyGroup GetPointsNearGroup(const GroupController* group, float range) const;
    // Every group object its blocks name (for clearing the scene).
    std::vector<GroupController*> Groups() const;
    // Slides still under way end at once (time is about to run, or a block is picked up again).
    void FinishAligning();
};

}  // namespace game
