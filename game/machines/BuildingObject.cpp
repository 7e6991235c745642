/*
 * Implements the life of a building block: preview while dragged, snap on release, joint once the
 * slide ends, and release from the group. OnSelection and OnSelected run the same registry search,
 * so the pair previewed is the pair joined if nothing moved in between. OnSelected changes group
 * membership at once but leaves the joint to the completion of the slide, when the two points
 * meet. Joints are shared state: one block's MyRelative is also listed in its neighbour's
 * NeigbrosRelative, so either side may find its reference gone.
 */
#include "game/machines/BuildingObject.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/machines/BuildingRegistry.h"
#include "game/machines/GroupController.h"
#include "game/resources/GameResources.h"

namespace game {

void BuildingObject::Reflect(bb::TypeBuilder<BuildingObject>& t) {
    t.Base<bb::Component>()
        .Field("Parent", &BuildingObject::Parent)
        .Field("RangeDetech", &BuildingObject::RangeDetech)
        .Field("visualTarget", &BuildingObject::visualTarget)
        .Field("Rigidbody", &BuildingObject::Rigidbody)
        .Field("Points", &BuildingObject::Points)
        .Field("Lines", &BuildingObject::Lines)
        .Field("g_control", &BuildingObject::g_control)
        .Field("MyRelative", &BuildingObject::MyRelative)
        .Field("NeigbrosRelative", &BuildingObject::NeigbrosRelative)
        .Field("ExtraRelatives", &BuildingObject::ExtraRelatives);
}

namespace {

// Drops the depth, so preview lines, slide targets and new groups all lie at z 0.
bb::Vec3 Flat(bb::Vec3 p) { return {p.x, p.y, 0}; }

void DestroyJoint(bb::Ref<bb::RelativeJoint2D>& joint) {
    if (bb::RelativeJoint2D* j = joint.Get()) bb::Destroy(j);
    joint.Reset();
}

// A joint counts as missing from the moment its destruction is requested, since the reference may
// still resolve until then. The other block sharing the joint relies on this.
bool Missing(const bb::Ref<bb::RelativeJoint2D>& joint) { return !joint || joint->IsDestroying(); }

// A group object from the resource, or a bare one when the resource is missing.
GroupController* NewGroup(bb::Vec3 at) {
    bb::GameObject* go = nullptr;
    if (GameResources* resources = GameResources::Current())
        if (const bb::Template* tmpl = resources->GetResourceObj(BuildingObject::kGroupResource, TypeResourceObj::NONE))
            go = bb::Instantiate(*tmpl);
    // The bare object lacks what the template would bring, so the tag is set by hand; the
    // component is added at the end if it is not there yet.
    if (!go) {
        go = bb::GameObject::Create(BuildingObject::kGroupResource);
        go->tag = GroupController::kTag;
    }
    go->transform().SetPosition(Flat(at));
    GroupController* group = go->GetComponent<GroupController>();
    return group ? group : go->AddComponent<GroupController>();
}

}  // namespace

// Copies each transform's pose into its body. Without this the bodies would keep their old pose
// after a move made by hand while physics is paused.
void SyncBodiesUnder(bb::Transform& root) {
    for (bb::Rigidbody2D* body : root.gameObject()->GetComponentsInChildren<bb::Rigidbody2D>()) {
        const bb::Vec3 p = body->transform().position();
        const float angle = body->transform().rotation();
        body->SetPosition(p.xy());
        body->SetRotation(angle);
        // Placed by hand: it starts from rest when time runs again.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

bb::Tween AlignTransform(bb::Transform& moved, const bb::Transform& from, const bb::Transform& to, float seconds,
                         bb::Object* owner, std::function<void()> done) {
    // The offset from the moved root to its point is kept. With the root at (10, 0), its point at
    // (12, 0) and the goal at (15, 1), the offset is (2, 0) and the root goes to (13, 1), which
    // puts the point on (15, 1). This is worked out once, so a goal that moves later is not
    // followed.
    const bb::Vec3 target = Flat(to.position() - (from.position() - moved.position()));
    bb::Ref<bb::Transform> ref(&moved);
    auto sync = [ref] {
        if (bb::Transform* t = ref.Get()) SyncBodiesUnder(*t);
    };
    return bb::TweenMove(moved, target, seconds)
        .SetEase(bb::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(owner)
        .OnUpdate(sync)
        .OnComplete([sync, done = std::move(done)] {
            // The bodies take the final pose before done runs, so a joint made there starts from
            // bodies already in place.
            sync();
            if (done) done();
        });
}

GroupController* BuildingObject::Group() const {
    GroupController* group = g_control.Get();
    return group && !group->IsDestroying() && group->Holds(this) ? group : nullptr;
}

// Falls back to the block's own transform, so the result is never null and callers dereference it
// unchecked.
bb::Transform* BuildingObject::Root() const {
    if (bb::Transform* p = Parent.Get()) return p;
    return &const_cast<BuildingObject*>(this)->transform();
}

bb::Rigidbody2D* BuildingObject::BodyOf(const bb::Transform* point) const {
    const bb::Transform* root = Root();
    // Climbs from the point to the root and includes the root itself, but goes no higher, so a
    // body on a group object above is not picked. A null point skips the loop and gives the
    // block's main body.
    for (const bb::Transform* t = point; t; t = t->parent()) {
        if (auto* body = t->gameObject()->GetComponent<bb::Rigidbody2D>()) return body;
        if (t == root) break;
    }
    return Rigidbody.Get();
}

void BuildingObject::Start() {
    if (!Rigidbody) Rigidbody = gameObject()->GetComponent<bb::Rigidbody2D>();
    // Searches see only registered blocks, so one that starts while no registry is installed is
    // not found as a neighbour.
    if (BuildingRegistry* registry = BuildingRegistry::Instance()) registry->AddBuildingObject(this);
    ClearLine();
}

void BuildingObject::OnDestroy() {
    // Stops the slide so that it does not go on moving the root after the block is gone.
    align_.Kill();
}

void BuildingObject::DrawLine(size_t index, bb::Vec3 from, bb::Vec3 to) {
    // A block may have more snap points than lines; the extra ones are simply not drawn.
    if (index >= Lines.size()) return;
    if (bb::LineRenderer* line = Lines[index].Get()) line->SetPositions({Flat(from), Flat(to)});
}

void BuildingObject::ClearLine() {
    for (const auto& ref : Lines)
        if (bb::LineRenderer* line = ref.Get()) line->SetPositionCount(0);
}

void BuildingObject::DrawLineGroup(bb::Vec3 main, bb::Vec3 nearly) {
    DrawLine(0, main, nearly);
}

int BuildingObject::VisibleLines() const {
    int n = 0;
    for (const auto& ref : Lines)
        if (const bb::LineRenderer* line = ref.Get(); line && line->positionCount() >= 2) ++n;
    return n;
}

void BuildingObject::OnSelection() {
    BuildingRegistry* registry = BuildingRegistry::Instance();
    const DataNearlyObj near = registry ? registry->GetPointsNearMain(this, RangeDetech) : DataNearlyObj{};
    if (!near) {
        ClearLine();
        return;
    }
    const bb::Vec3 to = near.NearlyPoint->position();
    size_t next = 1;
    for (const auto& ref : Points) {
        bb::Transform* point = ref.Get();
        if (!point) continue;
        if (point == near.MainMinPoint.Get())
            DrawLine(0, point->position(), to);
        else
            DrawLine(next++, point->position(), to);
    }
}

void BuildingObject::OnSelected() {
    BuildingRegistry* registry = BuildingRegistry::Instance();
    const DataNearlyObj near = registry ? registry->GetPointsNearMain(this, RangeDetech) : DataNearlyObj{};
    if (!near) {
        ClearLine();
        return;
    }
    BuildingObject* other = near.BuildingObject.Get();
    GroupController* target = other->Group();
    // The old group is left before the new one is joined. Snapping to a member of the same group
    // leaves membership as it is.
    if (GroupController* own = Group(); own && own != target) own->OutGroup(this, true);
    if (target) {
        // The cache takes this block's points at once, so a drag of the group sees them.
        if (!target->Holds(this)) target->InToGroup(this, true);
    } else {
        // The neighbour has no group, so one is founded at its root. Both blocks join without
        // updating the point cache, which is then built once for the two.
        GroupController* group = NewGroup(other->Root()->position());
        group->InToGroup(other, false);
        group->InToGroup(this, false);
        group->MakeCacheALlPoint();
    }
    // The callback runs after the slide, when either block may have been destroyed. Weak
    // references let it notice that and give up, where raw pointers would dangle.
    bb::Ref<BuildingObject> self(this), neighbour(other);
    bb::Ref<bb::Transform> mine = near.MainMinPoint, theirs = near.NearlyPoint;
    // An earlier slide is stopped first, so two of them do not pull the same root.
    align_.Kill();
    align_ = AlignTransform(*Root(), *mine, *theirs, kAlignSeconds, this, [self, neighbour, mine, theirs] {
        BuildingObject* block = self.Get();
        BuildingObject* to = neighbour.Get();
        if (!block || !to) return;
        // HoldTo overwrites MyRelative, so the previous joint must go first or it would stay in
        // the scene with this block no longer pointing to it.
        DestroyJoint(block->MyRelative);
        if (block->HoldTo(*to, mine.Get(), theirs.Get(), false)) to->AddSubRelative(block->MyRelative.Get());
    });
    ClearLine();
}

bool BuildingObject::HoldTo(BuildingObject& other, const bb::Transform* ownPoint, const bb::Transform* otherPoint,
                            bool reuseOwnJoint) {
    bb::Rigidbody2D* own = BodyOf(ownPoint);
    bb::Rigidbody2D* theirs = other.BodyOf(otherPoint);
    // Fails when either side has no body or when both points sit on one body, which cannot be
    // joined to itself. The caller then has no joint to list.
    if (!own || !theirs || own == theirs) return false;
    if (reuseOwnJoint && !Missing(MyRelative)) {
        MyRelative->SetConnectedBody(theirs);
        return false;
    }
    auto* joint = own->gameObject()->AddComponent<bb::RelativeJoint2D>();
    joint->SetConnectedBody(theirs);
    joint->SetCorrectionScale(kCorrectionScale);
    joint->SetMaxForce(kJointLimit);
    joint->SetMaxTorque(kJointLimit);
    MyRelative = joint;
    return true;
}

void BuildingObject::AddSubRelative(bb::RelativeJoint2D* joint) {
    std::erase_if(NeigbrosRelative, Missing);
    if (joint) NeigbrosRelative.emplace_back(joint);
}

void BuildingObject::RemoveNeigbroRelative(bb::RelativeJoint2D* joint) {
    std::erase_if(NeigbrosRelative, [joint](const bb::Ref<bb::RelativeJoint2D>& j) { return j.Get() == joint; });
}

void BuildingObject::SetGroupParent(GroupController* group) {
    // A null group only clears the reference; the root keeps its parent, and taking it out is up
    // to the caller, as UnGroup does.
    g_control = group;
    if (group) Root()->SetParent(&group->transform(), true);
}

void BuildingObject::UnGroup() {
    // Without a current group nothing happens at all, and the joints stay.
    GroupController* group = Group();
    if (!group) return;
    std::erase_if(NeigbrosRelative, Missing);
    // These joints belong to other blocks, whose own references to them count as missing from here
    // on.
    for (auto& joint : NeigbrosRelative) DestroyJoint(joint);
    NeigbrosRelative.clear();
    for (auto& joint : ExtraRelatives) DestroyJoint(joint);
    ExtraRelatives.clear();
    Root()->SetParent(nullptr, true);
    DestroyJoint(MyRelative);
    // The group's point cache forgets this block's points at once: they no longer move with it.
    group->OutGroup(this, true);
}

}  // namespace game
