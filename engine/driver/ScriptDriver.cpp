/*
 * Runs a JSON script against a GameHost, one step after another. RunFile parses the text, Run
 * walks the "steps" list, and RunStep finds the step an object names, checks its options and calls
 * the registered function. That function works back through the driver's building blocks:
 * RunFrames, Ask, Press, ToScreen and the Read helpers. Problems travel as exceptions up to Run,
 * which writes the step's index and kind to the error stream and picks the exit code. Steps,
 * queries and press handlers must be registered before the script that needs them runs.
 */
#include "engine/driver/ScriptDriver.h"

#include <cmath>
#include <ostream>

#include "engine/assets/TextAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/StopSignal.h"
#include "engine/driver/DriverQueries.h"
#include "engine/driver/DriverSteps.h"
#include "engine/driver/DriverUi.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"

namespace bb {

namespace {

// Thrown between frames when the process was asked to stop: the script ends there, as a closed
// window does.
struct StopRequested {};

// Presses any object of that name or path whose components answer clicks.
bool PressClickable(ScriptDriver& driver, const std::string& name) {
    GameObject* target = GameObject::Find(name);
    if (!target) return false;
    // Collected before the first call, so a click that changes the object's component list cannot
    // disturb the loop over it.
    std::vector<IPointerClickHandler*> handlers;
    for (Component* c : target->components())
        if (auto* h = dynamic_cast<IPointerClickHandler*>(c); h && c->isActiveAndEnabled())
            handlers.push_back(h);
    // Throws instead of returning false, because false would make Press report that no such
    // element exists.
    if (handlers.empty()) throw StepError("'" + name + "' has nothing to press");
    for (IPointerClickHandler* h : handlers) h->OnPointerClick();
    driver.RunFrames(1);
    return true;
}

}  // namespace

// The built-ins go in first, so a step or query added later under the same name replaces them, and
// a press handler added later is tried before theirs.
ScriptDriver::ScriptDriver(GameHost& host, std::ostream& out) : host_(host), out_(out) {
    AddBuiltInSteps(*this);
    AddBuiltInQueries(*this);
    AddInterfaceHooks(*this);
}

void ScriptDriver::AddQuery(const std::string& name, Query query) {
    queries_[name] = std::move(query);
}
void ScriptDriver::AddPressHandler(PressHandler handler) {
    pressHandlers_.push_back(std::move(handler));
}
void ScriptDriver::AddStep(const std::string& name, Step step, std::vector<std::string> options) {
    steps_[name] = {std::move(step), std::move(options)};
}

std::vector<std::string> ScriptDriver::QueryNames() const {
    std::vector<std::string> names;
    for (const auto& [name, q] : queries_) names.push_back(name);
    return names;
}

// ---- Building blocks ----

void ScriptDriver::RunFrames(int count) {
    // Set by RunStepWithoutFrames: the step still does all its other work, but no time passes
    // between its actions.
    if (framesLeftOut_) return;
    for (int i = 0; i < count; ++i) {
        // Tested before each frame, so a stop signal ends even a very long "frames" step promptly.
        if (StopSignalReceived()) throw StopRequested{};
        host_.StepFrame();
    }
}

Json ScriptDriver::Ask(const std::string& query) {
    auto it = queries_.find(query);
    if (it == queries_.end()) {
        std::string known;
        for (const auto& name : QueryNames()) known += (known.empty() ? "" : ", ") + name;
        throw StepError("unknown query '" + query + "' (known: " + known + ")");
    }
    return it->second(host_);
}

void ScriptDriver::Print(const Json& line) {
    // std::endl also flushes, so a program reading the output gets each answer at once.
    out_ << line.dump() << std::endl;
}

// World points are taken at z = 0 and seen by the main camera as it stands now, so the result goes
// stale once the camera moves.
Vec2 ScriptDriver::ToScreen(Vec2 point, Space space) const {
    if (space == Space::Screen) return point;
    Camera* camera = Camera::main();
    if (!camera) throw StepError("a world point needs a camera, and the scene has none");
    return camera->WorldToScreenPoint(Vec3{point, 0}).xy();
}

void ScriptDriver::Press(const std::string& name, const Json& value) {
    // Newest handler first. A handler returns false to pass the name on, true when it has dealt
    // with it, or throws to end the search with its own error.
    for (auto it = pressHandlers_.rbegin(); it != pressHandlers_.rend(); ++it)
        if ((*it)(*this, name, value)) return;
    if (!PressClickable(*this, name)) throw StepError("no element named '" + name + "'");
}

std::string ScriptDriver::Shown(const Json& value) {
    return JsonExcerpt(value, 80);
}

Vec2 ScriptDriver::ReadPoint(const Json& value, const char* what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw StepError(std::string(what) + ": expected [X, Y], got " + Shown(value));
    double x = value[0].get<double>(), y = value[1].get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(x) <= kWorldLimit && std::fabs(y) <= kWorldLimit))
        throw StepError(std::string(what) + ": " + Shown(value) + " is outside the world's bounds (-" +
                        Shown(kWorldLimit) + " .. " + Shown(kWorldLimit) + ")");
    return {static_cast<float>(x), static_cast<float>(y)};
}

double ScriptDriver::ReadNumber(const Json& value, const char* what, double min, double max) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw StepError(std::string(what) + ": expected a number, got " + Shown(value));
    double v = value.get<double>();
    // Both bounds are allowed values. NaN would slip through these comparisons, hence the isfinite
    // test above.
    if (v < min || v > max)
        throw StepError(std::string(what) + ": " + Shown(value) + " is outside " + Shown(min) + " .. " +
                        Shown(max));
    return v;
}

ScriptDriver::Space ScriptDriver::ReadSpace(const Json& step, const Json& args) {
    // A "space" inside the step's value wins over one beside it: drag can hold its own, while
    // tap's value is an array and needs it as an option.
    const Json* space = args.is_object() && args.contains("space") ? &args["space"]
                        : step.contains("space")                   ? &step["space"]
                                                                   : nullptr;
    if (!space) return Space::Screen;
    if (*space == "screen") return Space::Screen;
    if (*space == "world") return Space::World;
    throw StepError("space: expected \"world\" or \"screen\", got " + Shown(*space));
}

// ---- Running ----

std::string ScriptDriver::KindOf(const Json& step) const {
    // Serves error messages, so it gives a label even for a malformed step: "?" for a non-object
    // or empty object, otherwise the first key if no step can be settled on.
    if (!step.is_object() || step.empty()) return "?";
    std::string kind;
    if (StepOf(step, kind)) return kind;
    return step.begin().key();
}

// The step an object names: its one key that is a step, or, when an option of one step is also the
// name of another ({"use": NAME, "hold": true}), the step whose options cover every other key.
const ScriptDriver::StepEntry* ScriptDriver::StepOf(const Json& step, std::string& kind) const {
    std::vector<std::string> candidates;
    for (auto it = step.begin(); it != step.end(); ++it)
        if (steps_.count(it.key())) candidates.push_back(it.key());
    // Returned without looking at the other keys, so that RunStep can name the one that does not
    // belong.
    if (candidates.size() == 1) {
        kind = candidates.front();
        return &steps_.at(kind);
    }
    const StepEntry* chosen = nullptr;
    for (const std::string& name : candidates) {
        const StepEntry& entry = steps_.at(name);
        bool takesTheRest = true;
        for (auto it = step.begin(); it != step.end(); ++it)
            if (it.key() != name &&
                std::find(entry.options.begin(), entry.options.end(), it.key()) == entry.options.end())
                takesTheRest = false;
        if (!takesTheRest) continue;
        // `kind` already holds the first match here, so callers must test the returned pointer,
        // not `kind`.
        if (chosen) return nullptr;  // ambiguous
        chosen = &entry;
        kind = name;
    }
    return chosen;
}

void ScriptDriver::RunStep(const Json& step) {
    if (!step.is_object())
        throw StepError("a step is an object such as {\"frames\": 10}, got " + Shown(step));
    std::string kind;
    const StepEntry* entry = StepOf(step, kind);
    int named = 0;
    for (auto it = step.begin(); it != step.end(); ++it) named += steps_.count(it.key()) ? 1 : 0;
    // StepOf returns null both for no step and for several, and the count tells them apart:
    // {"tap": [1, 2], "key": "P"} names two, neither taking the other as an option.
    if (!entry && named > 1) {
        std::string names;
        for (auto it = step.begin(); it != step.end(); ++it)
            if (steps_.count(it.key())) names += (names.empty() ? "'" : " and '") + it.key() + "'";
        throw StepError("one step per object, got both " + names);
    }
    if (!entry) {
        std::string known;
        for (const auto& [name, e] : steps_) known += (known.empty() ? "" : ", ") + name;
        throw StepError("unknown step " + Shown(step) + " (known: " + known + ")");
    }
    for (auto it = step.begin(); it != step.end(); ++it) {
        if (it.key() == kind) continue;
        if (std::find(entry->options.begin(), entry->options.end(), it.key()) == entry->options.end())
            throw StepError("'" + kind + "' does not take '" + it.key() + "'");
    }
    // Called once the step's name and options have passed, just before it runs, and skipped for
    // steps run without frames.
    if (stepStarting && !framesLeftOut_) stepStarting(kind, step);
    entry->run(*this, step[kind], step);
}

void ScriptDriver::RunStepWithoutFrames(const Json& step) {
    // The old value is restored, not false, so a nested call does not switch frames back on for
    // the outer one.
    const bool was = std::exchange(framesLeftOut_, true);
    try {
        RunStep(step);
    } catch (...) {
        framesLeftOut_ = was;
        throw;
    }
    framesLeftOut_ = was;
}

int ScriptDriver::Run(const Json& script, std::ostream& err) {
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        err << "script: expected an object with a \"steps\" list, such as {\"steps\": [{\"frames\": 60}]}\n";
        return 2;
    }
    const Json& steps = script["steps"];
    // Steps are checked only as they are reached, so those before a bad one have already taken
    // effect. An empty list returns 0.
    for (size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        std::string kind = KindOf(step);
        try {
            // Needed besides the test in RunFrames, since steps such as "query" run no frames.
            if (StopSignalReceived()) throw StopRequested{};
            RunStep(step);
        } catch (const StopRequested&) {
            err << "script stopped by a signal at step " << i << " (" << kind << ")\n";
            return 0;
        } catch (const StepError& e) {
            // The first matching catch wins, so the specific types come before std::exception. A
            // StepError brings its own exit code.
            err << "script step " << i << " (" << kind << "): " << e.what() << "\n";
            return e.exitCode();
        } catch (const Json::exception& e) {
            err << "script step " << i << " (" << kind << "): bad arguments: " << e.what() << "\n";
            return 2;
        } catch (const std::logic_error& e) {
            // out_of_range, invalid_argument, length_error: what the step was given cannot be read.
            err << "script step " << i << " (" << kind << "): bad arguments: " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            // What is left counts as a failure while running, not as bad input, hence 1 and not 2.
            err << "script step " << i << " (" << kind << ") failed: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

// An unreadable or unparsable file returns 2, the same code as a malformed script, before any step
// has run.
int ScriptDriver::RunFile(const std::filesystem::path& file, std::ostream& err) {
    auto text = ReadFileBytes(file);
    if (!text) {
        err << "cannot read script " << file.string() << "\n";
        return 2;
    }
    Json script;
    try {
        script = ParseJsonText(*text, "script " + file.string());
    } catch (const JsonTextError& e) {
        err << e.what() << "\n";
        return 2;
    }
    return Run(script, err);
}

}  // namespace bb
