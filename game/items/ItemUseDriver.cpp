/*
 * Lets a driver script use an item as a player would. The step resolves the given name to an
 * item's activation, works the aim switch if asked, then either uses the item once or switches
 * continuous use on or off. Bad arguments and unknown names end the step with a StepError that
 * quotes the offending value.
 */
#include "game/items/ItemUseDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"

namespace game {

// An object name wins over an item id. If the named object has no ActivityItem, the search goes on
// by id instead of failing.
ActivityItem* FindUsableItem(bb::Engine& engine, const std::string& name) {
    if (bb::GameObject* go = bb::GameObject::Find(name))
        if (ActivityItem* activity = go->GetComponent<ActivityItem>()) return activity;
    ActivityItem* found = nullptr;
    engine.ForEachObject([&](bb::GameObject& go) {
        // The walk has no early exit, so once a match is found the remaining visits return here
        // and the first match stands.
        if (found || go.IsDestroying() || !go.activeInHierarchy()) return;
        const ItemController* item = go.GetComponent<ItemController>();
        if (item && item->id == name) found = go.GetComponent<ActivityItem>();
    });
    return found;
}

void RegisterItemUseDriver(bb::ScriptDriver& driver) {
    driver.AddStep(
        "use",
        [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json& step) {
            if (!args.is_string())
                throw bb::StepError("use: expected an item's object name or id, got " + bb::JsonExcerpt(args));
            ActivityItem* activity = FindUsableItem(d.host().engine(), args.get<std::string>());
            if (!activity) throw bb::StepError("use: no item that can be used named " + bb::JsonExcerpt(args));
            if (step.contains("aim")) {
                // The popup's aim switch: a gun turns to the nearest figure, a steerable bomb homes.
                if (!step["aim"].is_boolean())
                    throw bb::StepError("aim: expected true or false, got " + bb::JsonExcerpt(step["aim"]));
                activity->StartLookAt(step["aim"].get<bool>());
                // With "aim" and "fire": false the step ends here, but a "hold" key overrides
                // "fire" and carries on below.
                if (!step.contains("hold") && !step.value("fire", true)) return;
            }
            if (!step.contains("hold")) {
                activity->ActiveItem(true, true);
                return;
            }
            if (!step["hold"].is_boolean())
                throw bb::StepError("hold: expected true or false, got " + bb::JsonExcerpt(step["hold"]));
            activity->ActiveItem(step["hold"].get<bool>(), false);
        },
        {"hold", "aim", "fire"});
}

}  // namespace game
