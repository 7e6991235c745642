#include "game/items/weapons/WeaponDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/items/weapons/ProjectileTrigger.h"

namespace game {

namespace {

bb::Json Point(bb::Vec2 p) {
    return bb::Json::array({p.x, p.y});
}

}  // namespace

ItemController* FindItemByNameOrId(bb::Engine& engine, const std::string& name) {
    ItemController* found = nullptr;
    engine.ForEachObject([&](bb::GameObject& go) {
        if (found || go.IsDestroying() || !go.activeInHierarchy()) return;
        ItemController* item = go.GetComponent<ItemController>();
        if (item && (go.name == name || item->id == name)) found = item;
    });
    return found;
}

bb::Json QueryProjectiles(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        const ProjectileTrigger* bullet = go.GetComponent<ProjectileTrigger>();
        if (!bullet || !bullet->enabled()) return;
        const bb::Rigidbody2D* body = bullet->myRigidbody.Get();
        const bb::Transform* parent = go.transform().parent();
        out.push_back(
            {{"name", go.name},
             {"pos", Point(go.transform().position().xy())},
             {"velocity", Point(body ? body->velocity() : bb::Vec2{})},
             {"age", bullet->Age()},
             {"fixed", bullet->IsFixed},
             {"parent", bullet->IsFixed && parent ? bb::Json(parent->gameObject()->name) : bb::Json(nullptr)},
             {"used", bullet->CurrentForceEliminate},
             {"budget", bullet->BreakThrough()},
             {"push", bullet->ForceImpac}});
    });
    return out;
}

void RegisterWeaponDriver(bb::ScriptDriver& driver) {
    driver.AddStep(
        "use",
        [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json& step) {
            if (!args.is_string())
                throw bb::StepError("expected an item's object name or id, got " + args.dump());
            const std::string name = args.get<std::string>();
            ItemController* item = FindItemByNameOrId(d.host().engine(), name);
            if (!item) throw bb::StepError("no item called '" + name + "'");
            ActivityItem* activity = item->Activity();
            if (!activity) throw bb::StepError("'" + name + "' has no activation (ActivityItem)");
            if (step.contains("hold")) {
                if (!step["hold"].is_boolean())
                    throw bb::StepError("hold: expected true or false, got " + step["hold"].dump());
                activity->ActiveItem(step["hold"].get<bool>(), false);
            } else {
                activity->ActiveItem(true, true);
            }
        },
        {"hold"});
    driver.AddQuery("projectiles", [](bb::GameHost& host) { return QueryProjectiles(host.engine()); });
}

}  // namespace game
