#pragma once
// Runs a scenario script against a GameHost: {"steps": [{"frames": 10}, {"tap": [0, 2], "space":
// "world"}, {"query": "objects"}, ...]}. Frames last 1/60 s each. Every query prints one JSON
// object on its own line. docs/driver.md describes the steps and queries.
//
// Later modules extend it: AddQuery("units", ...), AddPressHandler(...) for interface elements,
// AddStep(...) for new kinds of steps. Adding never changes what the existing names mean.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/driver/GameHost.h"

namespace bb {

using Json = nlohmann::json;

// A step that cannot run: bad arguments or names that resolve to nothing (exit code 2), or a
// failure of the machine such as an unwritable screenshot (exit code 1).
class StepError : public std::runtime_error {
public:
    explicit StepError(const std::string& what, int exitCode = 2)
        : std::runtime_error(what), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

class ScriptDriver {
public:
    enum class Space { Screen, World };
    using Query = std::function<Json(GameHost&)>;
    // Presses the element called `name` (with the step's "value", null without one); false when this
    // handler does not know the element.
    using PressHandler = std::function<bool(ScriptDriver&, const std::string& name, const Json& value)>;
    // Runs one step; `step` is the whole step object, args its value under the step's name.
    using Step = std::function<void(ScriptDriver&, const Json& args, const Json& step)>;

    explicit ScriptDriver(GameHost& host, std::ostream& out);

    GameHost& host() { return host_; }

    // Registries. A name registered again replaces the earlier entry.
    void AddQuery(const std::string& name, Query query);
    // Handlers are asked newest first; the built-in ones (the interface toolkit's elements, then
    // any object with a click handler) last.
    void AddPressHandler(PressHandler handler);
    // `options` are the other keys the step object may have (e.g. "space").
    void AddStep(const std::string& name, Step step, std::vector<std::string> options = {});
    bool HasQuery(const std::string& name) const { return queries_.count(name) > 0; }
    std::vector<std::string> QueryNames() const;

    // Runs a script; on a bad one, writes the reason (naming the step) to err. Returns the exit
    // code: 0 when every step ran, 2 for a bad script, 1 when the machine failed a step.
    int Run(const Json& script, std::ostream& err);
    int RunFile(const std::filesystem::path& file, std::ostream& err);

    // Told of every step (its kind and the step) just before it runs; a recorder keeps the ones
    // that act on the world.
    std::function<void(const std::string& kind, const Json& step)> stepStarting;
    // Runs a step again with its frames left out (a replay runs the recorded frames itself).
    // Errors are thrown as from any step.
    void RunStepWithoutFrames(const Json& step);

    // Building blocks for steps.
    void RunFrames(int count);
    Json Ask(const std::string& query);  // StepError for an unknown query
    void Print(const Json& line);        // one line on the output
    Vec2 ToScreen(Vec2 point, Space space) const;
    void Press(const std::string& name, const Json& value = nullptr);

    // Argument readers: StepError with a clear message when the value is not what they need.
    static Vec2 ReadPoint(const Json& value, const char* what);
    static double ReadNumber(const Json& value, const char* what, double min, double max);
    static Space ReadSpace(const Json& step, const Json& args);
    // A value as a script shows it, shortened for messages.
    static std::string Shown(const Json& value);

private:
    struct StepEntry {
        Step run;
        std::vector<std::string> options;
    };
    void RunStep(const Json& step);
    std::string KindOf(const Json& step) const;
    const StepEntry* StepOf(const Json& step, std::string& kind) const;

    GameHost& host_;
    std::ostream& out_;
    bool framesLeftOut_ = false;
    std::map<std::string, Query> queries_;
    std::vector<PressHandler> pressHandlers_;
    std::map<std::string, StepEntry> steps_;
};

}  // namespace bb
