#include "game/figures/FigureDriver.h"

#include "engine/core/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"

namespace game {

namespace {

bb::Json Point(bb::Vec2 p) {
    return bb::Json::array({p.x, p.y});
}

bb::Json DescribePart(const BodyParts& part) {
    const MeshCanBreak* mesh = part.meshBreak.Get();
    return {{"name", part.gameObject()->name},
            {"hp", part.currentBodyPartsHP},
            {"broken", part.isBrokenBodyPart},
            {"burning", part.IsCorrosive},
            {"corroded", part.IsCorrosived},
            {"frozen", part.IsFreeze},
            {"pixels", mesh ? mesh->VisiblePixelCount() : 0},
            {"pos", Point(part.transform().position().xy())}};
}

}  // namespace

bb::Json DescribeUnit(const Unit& unit) {
    bb::Json parts = bb::Json::array();
    // Every part still hanging in the figure's tree, broken or not (the list forgets broken-off ones).
    for (const BodyParts* part : unit.gameObject()->GetComponentsInChildren<BodyParts>(true))
        if (part->MainBody() == &unit) parts.push_back(DescribePart(*part));
    return {{"codeName", unit.codeName},
            {"id", unit.id},
            {"team", unit.teamID},
            {"facing", unit.xDirView() > 0 ? 1 : -1},
            {"currentHp", unit.currentHp},
            {"MaxHp", unit.MaxHp},
            {"dead", unit.isDeath},
            {"pos", Point(unit.PosMain())},
            {"parts", parts}};
}

bb::Json QueryUnits(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        if (const Unit* unit = go.GetComponent<Unit>()) out.push_back(DescribeUnit(*unit));
    });
    return out;
}

Unit* SpawnFigure(const bb::Json& args) {
    using bb::StepError;
    if (!args.is_object() || !args.contains("template") || !args["template"].is_string())
        throw StepError("expected {\"template\": NAME, \"at\": [X, Y], \"left\": false}, got " + args.dump());
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it.key() != "template" && it.key() != "at" && it.key() != "left")
            throw StepError("unknown key '" + it.key() + "' (template, at, left)");
    const std::string name = args["template"].get<std::string>();
    const bb::Template* tmpl = FindResourceObj(name, TypeResourceObj::ITEM);
    if (!tmpl) throw StepError("no template named '" + name + "'");
    bb::Vec2 at = args.contains("at") ? bb::ScriptDriver::ReadPoint(args["at"], "at") : bb::Vec2{};
    bool left = false;
    if (args.contains("left")) {
        if (!args["left"].is_boolean())
            throw StepError("left: expected true or false, got " + args["left"].dump());
        left = args["left"].get<bool>();
    }
    bb::GameObject* go = Spawn(tmpl, bb::Vec3{at, 0});
    Unit* unit = go ? go->GetComponent<Unit>() : nullptr;
    if (!unit) return nullptr;
    unit->InitAwake(name);
    if (left) unit->FirstFlip();
    return unit;
}

void RegisterFigureDriver(bb::ScriptDriver& driver) {
    driver.AddStep("spawn",
                   [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) { SpawnFigure(args); });
    driver.AddQuery("units", [](bb::GameHost& host) { return QueryUnits(host.engine()); });
}

}  // namespace game
