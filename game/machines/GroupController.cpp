/*
 * Builds one movable structure out of building blocks. InToGroup and OutGroup change the member
 * list and the blocks' collision group, and MakeCacheALlPoint derives the flat point list from the
 * members. OnSelection and OnSelected run the same nearest-point search in BuildingRegistry: the
 * first draws a line between the two points, the second starts a slide in align_. Membership and
 * joints change when that slide finishes, in its callback, which ends in JoinAfterGroupSnap. After
 * a merge one of the two groups is destroyed, so a GroupController pointer may be stale
 * afterwards.
 */
#include "game/machines/GroupController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/machines/BuildingObject.h"
#include "game/machines/BuildingRegistry.h"

namespace game {

void GroupController::Reflect(bb::TypeBuilder<GroupController>& t) {
    // pointsCache is not exposed, since MakeCacheALlPoint can rebuild it from blocks.
    t.Base<bb::Component>().Field("blocks", &GroupController::blocks);
}

namespace {
void SetCollisionGroup(BuildingObject& block, int group) {
    for (bb::Rigidbody2D* body : block.Root()->gameObject()->GetComponentsInChildren<bb::Rigidbody2D>(true))
        body->SetCollisionGroup(group);
}
}  // namespace

void GroupController::Awake() {
    // Without a physics world the number stays 0, the same value OutGroup gives a block that
    // leaves.
    if (bb::PhysicsWorld* physics = bb::PhysicsWorld::Current()) collisionGroup_ = physics->NewCollisionGroup();
}

bool GroupController::Holds(const BuildingObject* block) const {
    // The null test matters: a list entry whose block is gone also yields null and would match a
    // null argument.
    return block && std::ranges::any_of(blocks, [block](const bb::Ref<BuildingObject>& b) { return b.Get() == block; });
}

int GroupController::BlockCount() const {
    return static_cast<int>(std::ranges::count_if(blocks, [](const bb::Ref<BuildingObject>& b) {
        // Dead entries are skipped but not erased, so blocks.size() can be larger: 5 entries with
        // 2 being destroyed count as 3.
        return b && !b->IsDestroying();
    }));
}

void GroupController::InToGroup(BuildingObject* block, bool updateCache) {
    if (!block) return;
    block->SetGroupParent(this);
    // A block added twice keeps one entry, though its parent and collision group are set again.
    if (!Holds(block)) blocks.emplace_back(block);
    SetCollisionGroup(*block, collisionGroup_);
    if (updateCache) MakeCacheALlPoint();
}

void GroupController::OutGroup(BuildingObject* block, bool updateCache) {
    std::erase_if(blocks, [block](const bb::Ref<BuildingObject>& b) { return b.Get() == block; });
    if (block) SetCollisionGroup(*block, 0);
    if (updateCache) MakeCacheALlPoint();
}

void GroupController::MakeCacheALlPoint() {
    pointsCache.clear();
    // Pruning comes first because the loop below uses ref.Get() without a null check.
    std::erase_if(blocks, [](const bb::Ref<BuildingObject>& b) { return !b || b->IsDestroying(); });
    for (const auto& ref : blocks) {
        BuildingObject* block = ref.Get();
        // The block's own list is pruned too, so no dead point enters the cache. Three blocks with
        // 4 live points each give 12 entries.
        std::erase_if(block->Points, [](const bb::Ref<bb::Transform>& p) { return !p; });
        for (const auto& point : block->Points) pointsCache.push_back({point, ref});
    }
}

void GroupController::ClearLines() {
    for (const auto& ref : blocks)
        if (BuildingObject* block = ref.Get()) block->ClearLine();
}

void GroupController::OnSelection() {
    BuildingRegistry* registry = BuildingRegistry::Instance();
    const DataNearlyGroup near = registry ? registry->GetPointsNearGroup(this, kRange) : DataNearlyGroup{};
    // Only the member nearest to the outside block shows its line.
    ClearLines();
    // The lines are already cleared here, so moving out of range removes the last one drawn.
    if (!near) return;
    near.MainBuildingObject->DrawLineGroup(near.MainMinPoint->position(), near.NearlyPoint->position());
}

void GroupController::OnSelected() {
    BuildingRegistry* registry = BuildingRegistry::Instance();
    const DataNearlyGroup near = registry ? registry->GetPointsNearGroup(this, kRange) : DataNearlyGroup{};
    ClearLines();
    if (!near) return;
    // A block that has a group brings that whole group along; a lone block is taken in by itself
    // below.
    if (near.TargetBuildingObject->Group()) {
        AddGroupInToGroup(near);
        return;
    }
    bb::Ref<GroupController> self(this);
    // Stops a slide still under way, so two tweens never pull at this transform together.
    align_.Kill();
    align_ = AlignTransform(transform(), *near.MainMinPoint, *near.NearlyPoint, BuildingObject::kAlignSeconds, this,
                            [self, near] {
                                // The group or either block may be destroyed during the slide, so
                                // the callback holds refs and tests all three before it touches
                                // them.
                                GroupController* group = self.Get();
                                BuildingObject* outside = near.TargetBuildingObject.Get();
                                BuildingObject* inside = near.MainBuildingObject.Get();
                                if (!group || !outside || !inside) return;
                                group->InToGroup(outside, false);
                                group->MakeCacheALlPoint();
                                JoinAfterGroupSnap(*outside, *inside, near.NearlyPoint.Get(), near.MainMinPoint.Get());
                            });
}

void GroupController::AddGroupInToGroup(const DataNearlyGroup& data) {
    bb::Ref<GroupController> self(this);
    align_.Kill();
    align_ = AlignTransform(transform(), *data.MainMinPoint, *data.NearlyPoint, kMergeSeconds, this, [self, data] {
        GroupController* group = self.Get();
        BuildingObject* outside = data.TargetBuildingObject.Get();
        BuildingObject* inside = data.MainBuildingObject.Get();
        if (!group || !outside || !inside) return;
        // The other group is read on arrival, not at the start of the slide. If the block has left
        // its group by then, GroupInToGroup gets null and changes nothing.
        group->GroupInToGroup(outside->Group());
        JoinAfterGroupSnap(*outside, *inside, data.NearlyPoint.Get(), data.MainMinPoint.Get());
    });
}

GroupController* GroupController::GroupInToGroup(GroupController* other) {
    if (!other || other == this || other->IsDestroying()) return this;
    // With 3 live blocks here and 5 in other, other receives and this group is destroyed, so a
    // caller must go on with the returned pointer.
    GroupController* receiver = BlockCount() >= other->BlockCount() ? this : other;
    GroupController* giver = receiver == this ? other : this;
    // Works from a copy: the giver's list is emptied before InToGroup hands the blocks over one by
    // one.
    const std::vector<bb::Ref<BuildingObject>> moving = giver->blocks;
    giver->blocks.clear();
    giver->pointsCache.clear();
    for (const auto& ref : moving)
        if (BuildingObject* block = ref.Get()) receiver->InToGroup(block, false);
    // One rebuild after the loop replaces one per block, which is why InToGroup is passed false
    // above.
    receiver->MakeCacheALlPoint();
    giver->align_.Kill();
    bb::Destroy(giver->gameObject());
    return receiver;
}

void JoinAfterGroupSnap(BuildingObject& outside, BuildingObject& inside, const bb::Transform* outsidePoint,
                        const bb::Transform* insidePoint) {
    // Joints that already hold either block to its own structure stay: the link is one more joint.
    if (!outside.MyRelative || outside.MyRelative->IsDestroying()) {
        // HoldTo leaves its new joint in MyRelative of the block it is called on; the other block
        // records it as a sub relative.
        if (outside.HoldTo(inside, outsidePoint, insidePoint, false)) inside.AddSubRelative(outside.MyRelative.Get());
        return;
    }
    // The outside block is already held, so the roles swap and the points swap with them.
    if (!inside.MyRelative || inside.MyRelative->IsDestroying()) {
        if (inside.HoldTo(outside, insidePoint, outsidePoint, false)) outside.AddSubRelative(inside.MyRelative.Get());
        return;
    }
    // Both blocks are held. HoldTo overwrites MyRelative, so the old joint is saved, the new one
    // goes to ExtraRelatives, and the old one is put back even when HoldTo fails.
    bb::Ref<bb::RelativeJoint2D> kept = outside.MyRelative;
    if (outside.HoldTo(inside, outsidePoint, insidePoint, false)) {
        outside.ExtraRelatives.push_back(outside.MyRelative);
        inside.AddSubRelative(outside.MyRelative.Get());
    }
    outside.MyRelative = kept;
}

}  // namespace game
