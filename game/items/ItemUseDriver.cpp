#include "game/items/ItemUseDriver.h"

#include "engine/core/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "game/items/ActivityItem.h"

namespace game {

void RegisterItemUseDriver(bb::ScriptDriver& driver) {
    driver.AddStep("use", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        if (!args.is_string()) throw bb::StepError("use: expected an item's object name, got " + bb::JsonExcerpt(args));
        bb::GameObject* go = bb::GameObject::Find(args.get<std::string>());
        if (!go) throw bb::StepError("use: no object named " + bb::JsonExcerpt(args));
        ActivityItem* activity = go->GetComponent<ActivityItem>();
        if (!activity) throw bb::StepError("use: " + bb::JsonExcerpt(args) + " is no item that can be used");
        activity->ActiveItem(true, true);
    });
}

}  // namespace game
