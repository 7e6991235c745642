/*
 * Lets a script spawn, inspect and alter figures. RegisterFigureDriver binds the step names to the
 * functions above it; apart from spawn, each step checks its keys, resolves a figure through
 * ChosenUnit and then acts on that figure, one of its parts or the camera. The units query and
 * ChosenUnit both walk LiveUnits, so an index read from the query names the same figure in a later
 * step as long as no figure came or went in between. Bad input is reported by throwing StepError.
 */
#include "game/figures/FigureDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/Camera.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/HandItem.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"

namespace game {

namespace {

bb::Json Point(bb::Vec2 p) {
    return bb::Json::array({p.x, p.y});
}

// A part without a MeshCanBreak still gets an entry, with 0 pixels, so a reader can't tell a
// missing mesh from one with nothing visible by that number alone.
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

// The live figures in the order of the units query.
std::vector<Unit*> LiveUnits(bb::Engine& engine) {
    std::vector<Unit*> units;
    engine.ForEachObject([&](bb::GameObject& go) {
        // Skipped objects leave no gap in the numbering: when the first of three figures is
        // destroyed or deactivated, the former unit 1 answers to index 0. A script that must keep
        // hold of one figure across such changes should use its id.
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        if (Unit* unit = go.GetComponent<Unit>()) units.push_back(unit);
    });
    return units;
}

// Steps call this before reading their arguments, so a misspelt optional key such as "ofset" stops
// the step instead of silently giving the default. The form text is used in the messages alone; it
// has to be kept in line with the key list by hand.
void OnlyKeys(const bb::Json& args, std::initializer_list<const char*> keys, const char* form) {
    using bb::StepError;
    if (!args.is_object()) throw StepError(std::string("expected ") + form + ", got " + bb::JsonExcerpt(args));
    for (auto it = args.begin(); it != args.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) throw StepError("unknown key '" + it.key() + "' in " + form);
    }
}

// "unit": an index into the units query or a figure's id.
Unit* ChosenUnit(bb::Engine& engine, const bb::Json& args) {
    using bb::StepError;
    if (!args.contains("unit")) throw StepError("needs \"unit\": an index in the units query or an id");
    const bb::Json& which = args["unit"];
    std::vector<Unit*> units = LiveUnits(engine);
    // A JSON integer is an index, a string an id. The range test is done in long long before the
    // cast, so -1 is refused instead of wrapping to a huge size_t. A number written 2.0 is a float
    // in JSON and ends in the last error.
    if (which.is_number_integer()) {
        const long long i = which.get<long long>();
        if (i < 0 || i >= static_cast<long long>(units.size()))
            throw StepError("unit " + bb::JsonExcerpt(which) + ": there are " + std::to_string(units.size()) + " figures");
        return units[static_cast<size_t>(i)];
    }
    if (which.is_string()) {
        // The first figure in query order with this id is taken, so with duplicate ids the later
        // ones can be reached by index alone.
        for (Unit* unit : units)
            if (unit->id == which.get<std::string>()) return unit;
        throw StepError("no figure with id " + bb::JsonExcerpt(which));
    }
    throw StepError("unit: expected an index or an id, got " + bb::JsonExcerpt(which));
}

// "part": the object name (or path) of a body part under the figure.
BodyParts* ChosenPart(Unit& unit, const bb::Json& args) {
    using bb::StepError;
    if (!args.contains("part") || !args["part"].is_string()) throw StepError("needs \"part\": a body part's name");
    const std::string name = args["part"].get<std::string>();
    // The search starts at the figure's own transform, so equal part names on other figures don't
    // interfere. An object that exists but carries no BodyParts gives the same error as a name
    // that isn't found.
    bb::Transform* t = unit.transform().Find(name);
    BodyParts* part = t ? t->gameObject()->GetComponent<BodyParts>() : nullptr;
    if (!part) throw StepError("figure " + unit.codeName + " has no body part '" + name + "'");
    return part;
}

// The kind of JSON value a field holds must match the given one: a number field takes a number,
// a flag true or false, a text a text, a vector a list of as many numbers.
bool SameKind(const bb::Json& current, const bb::Json& value) {
    if (current.is_null()) return true;  // an empty reference or picture: the field's reader judges
    if (current.is_boolean()) return value.is_boolean();
    // Integers and floats count as one kind, so a field now holding 0.5 accepts 1.
    if (current.is_number()) return value.is_number();
    if (current.is_string()) return value.is_string();
    // Lists must agree in length and element by element: for a current [0, 1.5], the value [3, 4]
    // passes, while [3] fails on size and [3, "a"] on its second element.
    if (current.is_array() && value.is_array()) {
        if (current.size() != value.size()) return false;
        for (size_t i = 0; i < value.size(); ++i)
            if (!SameKind(current[i], value[i])) return false;
        return true;
    }
    // What is left here, such as an object, is compared by its outer type alone; its members
    // aren't looked at.
    return current.type() == value.type();
}

// Changes one reflected field in three stages: find the target object, find the component and
// field by name through the type registry, then check the value's kind and store it. Without
// "part" the target is the figure's own object. The field's write gives its current value as JSON,
// which serves as the sample for SameKind and for the error text; read goes the other way and
// stores the given JSON.
void SetField(bb::ScriptDriver& driver, const bb::Json& args) {
    using bb::StepError;
    constexpr const char* kForm =
        "{\"unit\": N or ID, \"part\": NAME (optional), \"component\": TYPE, \"field\": NAME, \"value\": V}";
    OnlyKeys(args, {"unit", "part", "component", "field", "value"}, kForm);
    for (const char* key : {"component", "field"})
        if (!args.contains(key) || !args[key].is_string()) throw StepError(std::string("needs \"") + key + "\" in " + kForm);
    if (!args.contains("value")) throw StepError(std::string("needs \"value\" in ") + kForm);
    Unit* unit = ChosenUnit(driver.host().engine(), args);
    bb::GameObject* target = unit->gameObject();
    // Unlike ChosenPart, this accepts an object with no BodyParts, so components on other children
    // of the figure can be set too.
    if (args.contains("part")) {
        if (!args["part"].is_string()) throw StepError("part: expected an object name or path, got " + bb::JsonExcerpt(args["part"]));
        bb::Transform* t = unit->transform().Find(args["part"].get<std::string>());
        if (!t) throw StepError("figure " + unit->codeName + " has no object " + bb::JsonExcerpt(args["part"]));
        target = t->gameObject();
    }
    const std::string typeName = args["component"].get<std::string>();
    const bb::TypeInfo* type = bb::TypeRegistry::Find(typeName);
    if (!type) throw StepError("no component type named '" + typeName + "'");
    bb::Component* component = bb::FindComponentOfType(*target, *type);
    if (!component) throw StepError(target->name + " has no " + typeName);
    const std::string fieldName = args["field"].get<std::string>();
    const bb::FieldInfo* field = type->FindField(fieldName);
    if (!field) throw StepError(typeName + " has no field '" + fieldName + "'");
    const bb::Json& value = args["value"];
    if (!SameKind(field->write(component), value))
        throw StepError(typeName + "." + fieldName + ": a value like " + bb::JsonExcerpt(field->write(component)) +
                        " is needed, got " + bb::JsonExcerpt(value));
    // The context's root stays the figure even when a child is the target; self is the object
    // whose component is being read.
    bb::LoadContext ctx;
    ctx.root = unit->gameObject();
    ctx.self = target;
    field->read(component, value, ctx);
    // Reading may put off some of its work as fixups, and this context is local, so they have to
    // run here or they would be lost. Errors are checked after them, and the first one is
    // reported.
    for (auto& fixup : ctx.fixups) fixup();
    if (!ctx.errors.empty()) throw StepError(typeName + "." + fieldName + ": " + ctx.errors.front());
}

void Hit(bb::ScriptDriver& driver, const bb::Json& args) {
    OnlyKeys(args, {"unit", "part", "offset", "dmg", "hole"},
             "{\"unit\": N or ID, \"part\": NAME, \"offset\": [DX, DY], \"dmg\": D, \"hole\": H}");
    Unit* unit = ChosenUnit(driver.host().engine(), args);
    BodyParts* part = ChosenPart(*unit, args);
    // The offset is added in world axes and doesn't turn with the part: a part at (1, 2) with
    // offset [-0.1, 0.03] is struck at (0.9, 2.03). Left out, the blow lands on the part's
    // position.
    const bb::Vec2 offset = args.contains("offset") ? bb::ScriptDriver::ReadPoint(args["offset"], "offset") : bb::Vec2{};
    const float dmg = args.contains("dmg") ? static_cast<float>(bb::ScriptDriver::ReadNumber(args["dmg"], "dmg", 0, 1e6)) : 5;
    // The cast drops a fraction, so 2.9 becomes 2. Omitted values bypass ReadNumber and use the
    // defaults, here 2 and for the damage 5.
    const int hole = args.contains("hole") ? static_cast<int>(bb::ScriptDriver::ReadNumber(args["hole"], "hole", 0, 64)) : 2;
    part->TakeDmg(dmg, {part->transform().position().xy() + offset}, nullptr, MeshMaterial::METAL, hole, false);
}

void Burn(bb::ScriptDriver& driver, const bb::Json& args) {
    OnlyKeys(args, {"unit", "part", "dmg", "rate"},
             "{\"unit\": N or ID, \"part\": NAME, \"dmg\": D, \"rate\": SECONDS}");
    Unit* unit = ChosenUnit(driver.host().engine(), args);
    BodyParts* part = ChosenPart(*unit, args);
    // Defaults are 1 damage at a rate of 0.1 seconds; given values are read with the bounds 0 to
    // 1e6 and 0 to 60.
    const float dmg = args.contains("dmg") ? static_cast<float>(bb::ScriptDriver::ReadNumber(args["dmg"], "dmg", 0, 1e6)) : 1;
    const float rate = args.contains("rate") ? static_cast<float>(bb::ScriptDriver::ReadNumber(args["rate"], "rate", 0, 60)) : 0.1f;
    unit->TriggerFire(part, 0, dmg, rate);
}

// Centres the main camera on a figure's torso (plus an offset) at the given orthographic size.
void Frame(bb::ScriptDriver& driver, const bb::Json& args) {
    using bb::StepError;
    OnlyKeys(args, {"unit", "size", "offset"}, "{\"unit\": N or ID, \"size\": S, \"offset\": [DX, DY]}");
    Unit* unit = ChosenUnit(driver.host().engine(), args);
    bb::Camera* camera = bb::Camera::main();
    if (!camera) throw StepError("the scene has no main camera");
    const bb::Vec2 offset = args.contains("offset") ? bb::ScriptDriver::ReadPoint(args["offset"], "offset") : bb::Vec2{};
    // Without "size" the camera keeps its present zoom, so a script can set it once and then move
    // from figure to figure.
    if (args.contains("size"))
        camera->orthographicSize = static_cast<float>(bb::ScriptDriver::ReadNumber(args["size"], "size", 0.1, 1000));
    // The camera's z is kept, since the figure supplies x and y alone: a torso at (3, 1) with
    // offset [0, 0.2] puts the camera at (3, 1.2) and its old depth.
    const bb::Vec3 at = camera->transform().position();
    camera->transform().SetPosition({unit->PosMain().x + offset.x, unit->PosMain().y + offset.y, at.z});
}

// The key must be known to exist before this is called: indexing a const nlohmann object with a
// missing key is undefined behaviour. Callers therefore test contains first.
bool ReadFlag(const bb::Json& args, const char* key) {
    if (!args[key].is_boolean())
        throw bb::StepError(std::string(key) + ": expected true or false, got " + bb::JsonExcerpt(args[key]));
    return args[key].get<bool>();
}

// The figure popup's controls, through the figure's own operations (events and side effects
// included), in this order: team, range, autoAttack, pickUp, flip, freeze, follow.
void Behave(bb::ScriptDriver& d, const bb::Json& args) {
    using bb::StepError;
    OnlyKeys(args, {"unit", "autoAttack", "team", "range", "showRange", "pickUp", "flip", "freeze", "follow"},
             "{\"unit\": N, \"autoAttack\": true, \"team\": 2, ...}");
    Unit* unit = ChosenUnit(d.host().engine(), args);
    // The controls work on the ActivityUnit, so a figure without one is refused before anything is
    // changed.
    ActivityUnit* activity = unit->ActivityUnit();
    if (!activity) throw StepError("figure " + unit->codeName + " has no ActivityUnit");
    if (args.contains("team")) {
        if (!args["team"].is_number_integer()) throw StepError("team: expected a whole number, got " + bb::JsonExcerpt(args["team"]));
        activity->SetTeam(args["team"].get<int>());
    }
    if (args.contains("range")) {
        // With "range" present, showRange is an option of SetRangeAtk and defaults to false; on
        // its own it goes to ShowFXRangeAtk and leaves the range as it is.
        const bool show = args.contains("showRange") && ReadFlag(args, "showRange");
        activity->SetRangeAtk(static_cast<float>(bb::ScriptDriver::ReadNumber(args["range"], "range", 0, 1000)), show);
    } else if (args.contains("showRange")) {
        activity->ShowFXRangeAtk(ReadFlag(args, "showRange"));
    }
    // The script names the state it wants, and the call is made when ReadyFight differs from it.
    // With ReadyFight already true, "autoAttack": true makes no call and false makes one.
    if (args.contains("autoAttack") && ReadFlag(args, "autoAttack") != activity->ReadyFight) activity->StartAutoAtk();
    // pickUp, flip and follow are one-off actions, not states: false is accepted and does nothing.
    if (args.contains("pickUp") && ReadFlag(args, "pickUp")) activity->PickUpObj();
    if (args.contains("flip") && ReadFlag(args, "flip")) activity->Flip();
    // The name is wrapped in a small argument object so that ChosenPart does the checking; a value
    // that isn't a string is therefore reported as a missing "part".
    if (args.contains("freeze")) activity->FreezeBodyParts(ChosenPart(*unit, bb::Json{{"part", args["freeze"]}}));
    if (args.contains("follow") && ReadFlag(args, "follow")) activity->ClickFollowCameraBattle();
}

}  // namespace

// Parts are gathered from the object tree, inactive ones included, and kept when their MainBody is
// this figure, which leaves out parts in the tree that belong to another. Without an ActivityUnit
// the entry still has the same keys: ReadyFight is false, RangeLockAt and targetEnemy are null.
bb::Json DescribeUnit(const Unit& unit) {
    bb::Json parts = bb::Json::array();
    // Every part still hanging in the figure's tree, broken or not (the list forgets broken-off ones).
    for (const BodyParts* part : unit.gameObject()->GetComponentsInChildren<BodyParts>(true))
        if (part->MainBody() == &unit) parts.push_back(DescribePart(*part));
    const ActivityUnit* activity = unit.ActivityUnit();
    const Unit* target = activity ? activity->TargetEnemy() : nullptr;
    bb::Json held = bb::Json::array();
    for (const HandItem* item : unit.AllItemInHand()) held.push_back(item->gameObject()->name);
    return {{"codeName", unit.codeName},
            {"id", unit.id},
            {"team", unit.teamID},
            {"facing", unit.xDirView() > 0 ? 1 : -1},
            {"currentHp", unit.currentHp},
            {"MaxHp", unit.MaxHp},
            {"dead", unit.isDeath},
            {"pos", Point(unit.PosMain())},
            {"ReadyFight", activity && activity->ReadyFight},
            {"RangeLockAt", activity ? bb::Json(activity->RangeLockAt) : bb::Json()},
            {"targetEnemy", target ? bb::Json(target->id) : bb::Json()},
            {"held", held},
            {"parts", parts}};
}

// Entry i describes the figure that steps address as unit i, because the order of LiveUnits is
// kept.
bb::Json QueryUnits(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    for (const Unit* unit : LiveUnits(engine)) out.push_back(DescribeUnit(*unit));
    return out;
}

// Throws for malformed arguments or an unknown template, but returns null when nothing was spawned
// or the spawned object has no Unit, so a caller using the result must check it.
Unit* SpawnFigure(const bb::Json& args) {
    using bb::StepError;
    if (!args.is_object() || !args.contains("template") || !args["template"].is_string())
        throw StepError("expected {\"template\": NAME, \"at\": [X, Y], \"left\": false}, got " + bb::JsonExcerpt(args));
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it.key() != "template" && it.key() != "at" && it.key() != "left")
            throw StepError("unknown key '" + it.key() + "' (template, at, left)");
    const std::string name = args["template"].get<std::string>();
    // The lookup comes before the spawn, so a wrong name leaves the scene unchanged.
    const bb::Template* tmpl = FindResourceObj(name, TypeResourceObj::ITEM);
    if (!tmpl) throw StepError("no template named '" + name + "'");
    bb::Vec2 at = args.contains("at") ? bb::ScriptDriver::ReadPoint(args["at"], "at") : bb::Vec2{};
    bool left = false;
    if (args.contains("left")) {
        if (!args["left"].is_boolean())
            throw StepError("left: expected true or false, got " + bb::JsonExcerpt(args["left"]));
        left = args["left"].get<bool>();
    }
    bb::GameObject* go = Spawn(tmpl, bb::Vec3{at, 0});
    Unit* unit = go ? go->GetComponent<Unit>() : nullptr;
    if (!unit) return nullptr;
    // InitAwake gets the name as the script wrote it, and runs before FirstFlip so that the turn
    // acts on a figure already set up.
    unit->InitAwake(name);
    if (left) unit->FirstFlip();
    return unit;
}

// The spawn step drops SpawnFigure's result, so a script finds the new figure through the units
// query.
void RegisterFigureDriver(bb::ScriptDriver& driver) {
    driver.AddStep("spawn",
                   [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) { SpawnFigure(args); });
    driver.AddQuery("units", [](bb::GameHost& host) { return QueryUnits(host.engine()); });
    driver.AddStep("set", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) { SetField(d, args); });
    driver.AddStep("hit", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) { Hit(d, args); });
    driver.AddStep("frame", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) { Frame(d, args); });
    driver.AddStep("burn", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) { Burn(d, args); });
    driver.AddStep("behave", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) { Behave(d, args); });
}

}  // namespace game
