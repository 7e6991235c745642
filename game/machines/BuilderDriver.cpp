/*
 * Reports the building blocks and their groups to the scripted driver as JSON. Both queries walk
 * the engine's objects on every call and only read, so asking does not disturb a drag or a slide
 * under way. Joints and blocks can linger as references while they are being destroyed, and the
 * helpers filter those out before they count or name anything.
 */
#include "game/machines/BuilderDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/machines/BuildingObject.h"
#include "game/machines/GroupController.h"

namespace game {

namespace {

bb::Json Point(bb::Vec3 p) { return bb::Json::array({p.x, p.y}); }

// Gives the name of the object that carries the connected body. For a block with several bodies
// that can be a part such as an arm or hub, not the block's root.
bb::Json OwnerName(const bb::RelativeJoint2D* joint) {
    const bb::Rigidbody2D* body = joint ? joint->connectedBody() : nullptr;
    return body ? bb::Json(body->gameObject()->name) : bb::Json(nullptr);
}

bb::Json Block(const BuildingObject& block) {
    const bb::Transform& root = *block.Root();
    bb::Json lines = bb::Json::array();
    // ClearLine hides a line by setting its position count to 0, so a count below 2 means nothing
    // is drawn. The check also protects the reads of positions 0 and 1.
    for (const auto& ref : block.Lines)
        if (const bb::LineRenderer* line = ref.Get(); line && line->positionCount() >= 2)
            lines.push_back({Point(line->positions[0]), Point(line->positions[1])});
    bb::Json points = bb::Json::array();
    for (const auto& p : block.Points)
        if (const bb::Transform* t = p.Get()) points.push_back(Point(t->position()));
    // Entries whose joint is gone stay in the list until AddSubRelative or UnGroup cleans it, so
    // the size of the list could be too high.
    int holding = 0;
    for (const auto& j : block.NeigbrosRelative)
        if (j && !j->IsDestroying()) ++holding;
    // Group() is used instead of g_control because g_control may still name a group that no longer
    // lists the block.
    const GroupController* group = block.Group();
    const bb::RelativeJoint2D* own = block.MyRelative.Get();
    const bb::Rigidbody2D* body = block.Rigidbody.Get();
    return {{"name", root.gameObject()->name},
            {"id", root.gameObject()->GetInstanceID()},
            {"position", Point(root.position())},
            {"rotation", root.rotation()},
            {"scale", root.localScale().x},
            {"mass", body ? body->mass() : 0.0f},
            {"group", group ? bb::Json(group->gameObject()->GetInstanceID()) : bb::Json(nullptr)},
            {"aligning", block.IsAligning()},
            {"lines", lines},
            {"points", points},
            {"joint", own && !own->IsDestroying() ? OwnerName(own) : bb::Json(nullptr)},
            {"joints", holding}};
}

bb::Json QueryBlocks(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        if (const BuildingObject* block = go.GetComponent<BuildingObject>()) out.push_back(Block(*block));
    });
    return out;
}

bb::Json QueryGroups(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        // No activeInHierarchy test here, unlike QueryBlocks: an inactive group is reported too.
        if (go.IsDestroying()) return;
        const GroupController* group = go.GetComponent<GroupController>();
        if (!group) return;
        bb::Json names = bb::Json::array();
        for (const auto& ref : group->blocks)
            if (const BuildingObject* block = ref.Get(); block && !block->IsDestroying())
                names.push_back(block->Root()->gameObject()->name);
        out.push_back({{"id", go.GetInstanceID()},
                       {"name", go.name},
                       {"blocks", names},
                       {"points", group->PointsCache().size()},
                       {"aligning", group->IsAligning()}});
    });
    return out;
}

}  // namespace

void RegisterBuilderDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("blocks", [](bb::GameHost& host) { return QueryBlocks(host.engine()); });
    driver.AddQuery("groups", [](bb::GameHost& host) { return QueryGroups(host.engine()); });
}

}  // namespace game
