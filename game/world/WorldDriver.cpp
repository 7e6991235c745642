/*
 * Exposes the world registry to scripted runs as two steps and three queries. The spawn step
 * checks its arguments, works out what kind of thing the template is and hands it to the matching
 * spawn method of BattleManager; the registry step runs clearing and fight operations by name. Bad
 * input stops a step with a StepError, while the queries only read state and return JSON, leaving
 * out objects that are being destroyed.
 */
#include "game/world/WorldDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "game/figures/FigureDriver.h"
#include "game/figures/FigureResources.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/items/MaterialController.h"
#include "game/items/MaterialCustom.h"
#include "game/vehicles/DrivingController.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {

using bb::StepError;

bb::Json Point(bb::Vec2 p) {
    return bb::Json::array({p.x, p.y});
}

// What a template spawns as, by its root's components.
std::string KindOf(const bb::Template& tmpl) {
    // A template without a component list is treated as having an empty one and so ends up as
    // OBJECT. Otherwise the first recognised component decides: a root listing ItemController
    // before DrivingController is an ITEM.
    const bb::Json& components = tmpl.tree().value("components", bb::Json::array());
    for (const bb::Json& c : components) {
        const std::string type = c.value("type", "");
        if (type == "Unit" || type == "SimplifyAnimationUnit") return "UNIT";
        if (type == "ItemController") return "ITEM";
        if (type == "DrivingController") return "DRIVING";
    }
    return "OBJECT";
}

// For steps that can't work without a registry: it throws instead of returning null, so callers
// may use the result unchecked.
BattleManager& Registry() {
    BattleManager* registry = BattleManager::Instance();
    if (!registry) throw StepError("this scene has no world registry (BattleManager)");
    return *registry;
}

}  // namespace

bb::GameObject* SpawnThroughRegistry(const bb::Json& args) {
    BattleManager* registry = BattleManager::Instance();
    if (!registry) {
        // Without a registry only figures can be spawned, through SpawnFigure, which receives the
        // arguments untouched. An explicit kind is refused here because choosing one needs the
        // registry's separate spawn methods.
        if (args.is_object() && args.contains("type"))
            throw StepError("type: needs a scene with a world registry");
        Unit* unit = SpawnFigure(args);
        return unit ? unit->gameObject() : nullptr;
    }
    if (!args.is_object() || !args.contains("template") || !args["template"].is_string())
        throw StepError(
            "expected {\"template\": NAME, \"at\": [X, Y], \"left\": false, \"type\": KIND}, got " +
            bb::JsonExcerpt(args));
    // Unknown keys are rejected so that a misspelt option fails loudly instead of being silently
    // ignored.
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it.key() != "template" && it.key() != "at" && it.key() != "left" && it.key() != "type")
            throw StepError("unknown key '" + it.key() + "' (template, at, left, type)");
    const std::string name = args["template"].get<std::string>();
    // The template is resolved before anything spawns, because its root components supply the
    // default kind.
    const bb::Template* tmpl = FindResourceObj(name, TypeResourceObj::ITEM);
    if (!tmpl) throw StepError("no template named '" + name + "'");
    const bb::Vec2 at = args.contains("at") ? bb::ScriptDriver::ReadPoint(args["at"], "at") : bb::Vec2{};
    // The flag is validated for every kind but acts only on figures and items.
    bool left = false;
    if (args.contains("left")) {
        if (!args["left"].is_boolean())
            throw StepError("left: expected true or false, got " + bb::JsonExcerpt(args["left"]));
        left = args["left"].get<bool>();
    }
    // The kind read from the template is only a default. A root with ItemController gives ITEM,
    // for example, but "type": "OBJECT" replaces that and sends the same template through
    // SpamObject.
    std::string kind = KindOf(*tmpl);
    if (args.contains("type")) {
        if (!args["type"].is_string()) throw StepError("type: expected UNIT, ITEM, DRIVING or OBJECT");
        kind = args["type"].get<std::string>();
        if (kind != "UNIT" && kind != "ITEM" && kind != "DRIVING" && kind != "OBJECT")
            throw StepError("type: expected UNIT, ITEM, DRIVING or OBJECT, got " + bb::JsonExcerpt(args["type"]));
    }
    const bb::Vec3 pos{at, 0};
    if (kind == "UNIT") {
        DataPool<Unit> data = registry->SpamUnit(name, pos);
        // An explicit type can name a kind the template doesn't fit, so the spawn result is tested
        // before MainScript is used.
        if (!data) throw StepError("'" + name + "' is not a figure");
        // The figure is initialised under its template name first, and only then turned.
        data.MainScript->InitAwake(name);
        if (left) data.MainScript->FirstFlip();
        return data.Go.Get();
    }
    if (kind == "DRIVING") {
        DataPool<DrivingController> data = registry->SpamDriving(name, pos);
        if (!data) throw StepError("'" + name + "' is not a vehicle");
        return data.Go.Get();
    }
    if (kind == "ITEM") {
        DataPool<ItemController> data = registry->SpamItem(name, pos);
        if (!data) throw StepError("'" + name + "' is not an item");
        // An item without an activity has nothing to flip and is still returned as spawned.
        if (left)
            if (ActivityItem* activity = data.MainScript->Activity()) activity->Flip();
        return data.Go.Get();
    }
    // Only OBJECT can reach this point, since the other three kinds have returned and any other
    // name was rejected above.
    bb::GameObject* go = registry->SpamObject(name, pos);
    if (!go) throw StepError("'" + name + "' could not be spawned");
    return go;
}

bb::Json QueryItems() {
    bb::Json out = bb::Json::array();
    BattleManager* registry = BattleManager::Instance();
    // No registry gives an empty array, so a script can't tell that case from a map without items.
    if (!registry) return out;
    for (const bb::Ref<ItemController>& ref : registry->items) {
        ItemController* item = ref.Get();
        // The list may still hold references to items that are gone or on their way out; these are
        // skipped before any field is read.
        if (!item || item->gameObject()->IsDestroying()) continue;
        ActivityItem* activity = item->Activity();
        bb::Rigidbody2D* rb = item->Rg.Get();
        Unit* user = item->User();
        // Optional parts get neutral values: no user becomes null, no rigidbody gives mass 0, and
        // no activity makes both active and aiming false.
        out.push_back({{"codeName", item->codeName},
                       {"id", item->id},
                       {"name", item->gameObject()->name},
                       {"pos", Point(item->transform().position().xy())},
                       {"held", item->IsUsed()},
                       {"user", user ? bb::Json(user->id) : bb::Json(nullptr)},
                       {"active", activity && activity->isActive},
                       {"aiming", activity && activity->isAimming},
                       {"mass", rb ? rb->mass() : 0.0f},
                       {"scale", item->transform().localScale().x},
                       {"weapon", ToStringCached(item->TypeWeapon)}});
    }
    return out;
}

bb::Json QueryMaterials(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    BattleManager* registry = BattleManager::Instance();
    // Walks the engine's objects rather than the registry's list, so materials that never
    // registered, or have been dropped from it, still show up with "registered" false. It also
    // works in scenes without a registry.
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        const MaterialController* m = go.GetComponent<MaterialController>();
        if (!m) return;
        bb::Json pieces = bb::Json::array();
        size_t marks = 0;
        // Missing pieces add no position, but marks are still looked up under their index. With
        // four slots and one empty, "pieces" has three points while marks are counted over all
        // four, so positions in "pieces" don't match slot numbers.
        for (size_t i = 0; i < m->ChuckColliderWalls.size(); ++i) {
            if (const bb::Collider2D* piece = m->ChuckColliderWalls[i].Get())
                pieces.push_back(Point(piece->transform().position().xy()));
            for (const auto& mark : m->MarksOfPiece(i))
                if (mark && mark->activeInHierarchy()) ++marks;
        }
        // Membership is tested by object identity, and is false for every material when there is
        // no registry.
        const bool registered = registry && std::find(registry->materials.begin(), registry->materials.end(),
                                                      m) != registry->materials.end();
        out.push_back({{"name", go.name},
                       {"objectId", go.GetInstanceID()},
                       {"hp", m->currentHp},
                       {"MaxHP", m->MaxHP},
                       {"broken", m->isDeath},
                       {"registered", registered},
                       {"pos", Point(go.transform().position().xy())},
                       {"pieces", pieces},
                       {"marks", marks}});
    });
    return out;
}

bb::Json QueryRegistry() {
    BattleManager* registry = BattleManager::Instance();
    // Returns JSON null here, so a script can tell a missing registry from an empty one.
    if (!registry) return nullptr;
    bb::Json history = bb::Json::array();
    // Keeps the order of the spawn history, so the last entry is the newest surviving spawn.
    for (const bb::Ref<bb::GameObject>& ref : registry->CacheSpawns)
        if (const bb::GameObject* go = ref.Get(); go && !go->IsDestroying())
            history.push_back({{"name", go->name}, {"id", go->GetInstanceID()}});
    // Counts what is still alive rather than the list's length: five references, one empty and one
    // being destroyed, give 3.
    auto live = [](const auto& list) {
        int n = 0;
        for (const auto& ref : list)
            if (ref && !ref->gameObject()->IsDestroying()) ++n;
        return n;
    };
    const bb::Transform* target = registry->camTarget.Get();
    const Unit* camUnit = registry->camUnit.Get();
    // CurLimitUnit is reported as the registry stores it, not recounted, so it can be compared
    // with the live "units" figure.
    return {{"units", live(registry->units)},
            {"items", live(registry->items)},
            {"materials", live(registry->materials)},
            {"materialCustoms", live(registry->materialCustoms)},
            {"CurLimitUnit", registry->CurLimitUnit},
            {"limitUnit", registry->limitUnit},
            {"history", history},
            {"camTarget", target ? bb::Json(target->gameObject()->name) : bb::Json(nullptr)},
            {"camUnit", camUnit ? bb::Json(camUnit->id) : bb::Json(nullptr)}};
}

void RegisterWorldDriver(bb::ScriptDriver& driver) {
    // The spawned object is dropped here; a failed spawn reaches the script as the StepError
    // thrown inside.
    driver.AddStep("spawn", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        SpawnThroughRegistry(args);
    });
    driver.AddStep(
        "registry",
        [](bb::ScriptDriver&, const bb::Json& args, const bb::Json& step) {
            if (!args.is_string())
                throw StepError("registry: expected an operation name, got " + bb::JsonExcerpt(args));
            const std::string op = args.get<std::string>();
            // Fetched before the operation name is compared, so in a scene without a registry even
            // an unknown operation reports the missing registry.
            BattleManager& registry = Registry();
            if (op == "ClearLatestCache") {
                registry.ClearLatestCache();
            } else if (op == "ClearCacheObj") {
                registry.ClearCacheObj();
            } else if (op == "StartBattle") {
                registry.StartBattle();
            } else if (op == "ClearCacheSelected") {
                // The target's name sits on the step itself, beside the operation, because args is
                // already taken by the operation string.
                if (!step.contains("object") || !step["object"].is_string())
                    throw StepError("ClearCacheSelected: needs \"object\": NAME");
                bb::GameObject* go = bb::GameObject::Find(step["object"].get<std::string>());
                // Stops on an unmatched name, so ClearCacheSelected is never called with its
                // default null from here.
                if (!go) throw StepError("ClearCacheSelected: no object named " + bb::JsonExcerpt(step["object"]));
                registry.ClearCacheSelected(go);
            } else {
                throw StepError("registry: unknown operation '" + op +
                                "' (ClearLatestCache, ClearCacheObj, StartBattle, ClearCacheSelected)");
            }
        },
        {"object"});
    driver.AddQuery("items", [](bb::GameHost&) { return QueryItems(); });
    // Needs the host's engine because materials are found by walking its objects; the other two
    // queries read only the registry.
    driver.AddQuery("materials", [](bb::GameHost& host) { return QueryMaterials(host.engine()); });
    driver.AddQuery("registry", [](bb::GameHost&) { return QueryRegistry(); });
}

}  // namespace game
