#include "game/items/ItemUseDriver.h"

#include "engine/core/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "game/items/ActivityItem.h"

namespace game {

void RegisterItemUseDriver(bb::ScriptDriver& driver) {
    driver.AddStep("use", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        if (!args.is_string()) throw bb::StepError("use: expected an item's object name, got " + args.dump());
        bb::GameObject* go = bb::GameObject::Find(args.get<std::string>());
        if (!go) throw bb::StepError("use: no object named " + args.dump());
        ActivityItem* activity = go->GetComponent<ActivityItem>();
        if (!activity) throw bb::StepError("use: " + args.dump() + " is no item that can be used");
        activity->ActiveItem(true, true);
    });
}

}  // namespace game
