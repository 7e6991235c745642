/*
 * Exposes the scene commands to scripts as named steps and queries. A step checks the shape of its
 * JSON arguments, calls the same functions the game uses, and turns a returned message into a
 * StepError through Check. Queries change nothing and return JSON. The export and import steps
 * also serve mods.
 */
#include "game/scenes/ScenesDriver.h"

#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/creator/ModFiles.h"
#include "game/scenes/SceneActions.h"
#include "game/scenes/SceneFiles.h"
#include "game/scenes/WorldHash.h"
#include "game/scenes/WorldSnapshot.h"

namespace game {

namespace {

// The step's name is passed in only to open the error text, so that a script's author sees which
// step was given the wrong value.
std::string NameArg(const bb::Json& args, const char* step) {
    if (!args.is_string()) throw bb::StepError(std::string(step) + ": expected a scene name, got " + bb::JsonExcerpt(args));
    return args.get<std::string>();
}

// Bridges two conventions: the scene functions return a message, with "" for success, while steps
// report failure by throwing.
void Check(const std::string& message, const char* step) {
    if (!message.empty()) throw bb::StepError(std::string(step) + ": " + message);
}

}  // namespace

void RegisterScenesDriver(bb::ScriptDriver& driver) {
    driver.AddStep("save-scene", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        Check(SaveWorldAs(NameArg(args, "save-scene")), "save-scene");
    });
    driver.AddStep("load-scene", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) {
        Check(LoadWorldFrom(NameArg(args, "load-scene")), "load-scene");
        // LoadWorldFrom only starts the restore. Running these frames here lets the next step of
        // the script see the loaded world.
        d.RunFrames(kRestoreFrames);
    });
    driver.AddStep("rename-scene", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        if (!args.is_object() || !args.contains("from") || !args.contains("to") || !args["from"].is_string() ||
            !args["to"].is_string())
            throw bb::StepError("rename-scene: expected {\"from\": NAME, \"to\": NAME}, got " + bb::JsonExcerpt(args));
        Check(RenameScene(args["from"].get<std::string>(), args["to"].get<std::string>()), "rename-scene");
    });
    driver.AddStep("delete-scene", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        Check(DeleteScene(NameArg(args, "delete-scene")), "delete-scene");
    });
    driver.AddStep("export", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        const bool scene = args.is_object() && args.contains("scene") && args["scene"].is_string();
        const bool mod = args.is_object() && args.contains("mod") && args["mod"].is_string();
        // Exactly one of scene and mod must be given: equal flags mean both or neither. Arguments
        // that are not an object leave both false, so the test stops there and contains is not
        // reached.
        if (scene == mod || !args.contains("to") || !args["to"].is_string())
            throw bb::StepError("export: expected {\"scene\": NAME, \"to\": FILE} or {\"mod\": NAME, \"to\": FILE}, got " +
                                bb::JsonExcerpt(args));
        const std::string to = args["to"].get<std::string>();
        Check(scene ? ExportScene(args["scene"].get<std::string>(), to) : ExportMod(args["mod"].get<std::string>(), to),
              "export");
    });
    driver.AddStep(
        "import",
        [](bb::ScriptDriver&, const bb::Json& args, const bb::Json& step) {
            if (!args.is_string()) throw bb::StepError("import: expected a file name, got " + bb::JsonExcerpt(args));
            // The defaults are JSON values, so a value of the wrong type reaches the check below
            // and gets a proper message. Leaving out "replace" means false.
            const bb::Json as = step.value("as", bb::Json(""));
            const bb::Json replace = step.value("replace", bb::Json(false));
            if (!as.is_string() || !replace.is_boolean())
                throw bb::StepError("import: \"as\" is a scene or mod name and \"replace\" true or false");
            Check(ImportSharedFileAs(args.get<std::string>(), as.get<std::string>(), replace.get<bool>()), "import");
        },
        {"as", "replace"});
    driver.AddQuery("worldhash", [](bb::GameHost& host) { return WorldHashJson(host.engine()); });
    driver.AddQuery("scenes", [](bb::GameHost&) {
        bb::Json out = bb::Json::array();
        std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
        // Without a data folder the answer is an empty array, not an error.
        if (!slots) return out;
        // Only the file name is given and the thumbnail becomes true or false, so the answer does
        // not contain the data folder's path.
        for (const SceneSlot& s : slots->List())
            out.push_back({{"name", s.name},
                           {"file", s.file.filename().string()},
                           {"thumbnail", !s.thumbnail.empty()},
                           {"savedAt", s.savedAt},
                           {"damaged", s.damaged},
                           {"problem", s.problem}});
        return out;
    });
}

}  // namespace game
