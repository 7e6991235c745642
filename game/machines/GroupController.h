#pragma once
// A group of snapped building blocks: the group object (from the resource "ParentGroup", tagged
// "GroupBuilder") is the parent of its blocks' roots, so dragging it in builder mode moves the
// whole structure. It caches every snap point of its blocks for the group snap search; dropped
// near a block outside, the group slides so the nearest points meet and takes that block in, or,
// when the block belongs to another group, the smaller group hands its blocks to the larger.
// Blocks of one group never collide with each other (they are held by joints instead).
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace game {

class BuildingObject;
struct DataNearlyGroup;

struct CachePointGroup {
    bb::Ref<bb::Transform> Point;
    bb::Ref<BuildingObject> Parent;
};

class GroupController : public bb::Component {
    BB_COMPONENT(GroupController)
public:
    static void Reflect(bb::TypeBuilder<GroupController>& t);

    static constexpr const char* kTag = "GroupBuilder";  // the group object's tag
    static constexpr float kRange = 2;          // group snap search radius
    static constexpr float kMergeSeconds = 1;   // a group slides onto another group in this long

    std::vector<bb::Ref<BuildingObject>> blocks;
    std::vector<CachePointGroup> pointsCache;
    const std::vector<CachePointGroup>& PointsCache() const { return pointsCache; }

    bool Holds(const BuildingObject* block) const;
    int BlockCount() const;

    void InToGroup(BuildingObject* block, bool updateCache);
    void OutGroup(BuildingObject* block, bool updateCache);
    void MakeCacheALlPoint();
    void OnSelection();
    void OnSelected();
    void AddGroupInToGroup(const DataNearlyGroup& data);
    // The smaller of the two groups hands its blocks to the other (this one receives on a tie) and
    // is destroyed. Returns the group that holds them all.
    GroupController* GroupInToGroup(GroupController* other);
    bool IsAligning() const { return align_.IsActive(); }
    void FinishAligning() { align_.Kill(true); }

    void Awake() override;

private:
    void ClearLines();
    int collisionGroup_ = 0;
    bb::Tween align_;
};

// Joins the outside block to the group member after a group snap.
void JoinAfterGroupSnap(BuildingObject& outside, BuildingObject& inside, const bb::Transform* outsidePoint,
                        const bb::Transform* insidePoint);

}  // namespace game
