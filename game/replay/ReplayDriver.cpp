/*
 * Connects the replay system to the script driver. The replay step starts, steps, speeds, ends or
 * leaves a replay through ReplayDirector, a press handler works the on-screen controls by name,
 * and a query reports state, progress and the current recording. A hook on starting steps refuses
 * those that would change the world during a replay and passes the others on for recording. The
 * player in turn gets a function that runs recorded steps again.
 */
#include "game/replay/ReplayDriver.h"

#include "engine/driver/ScriptDriver.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayDirector.h"

namespace game {

namespace {

ReplayDirector& Director() {
    ReplayDirector* d = ReplayDirector::Instance();
    if (!d) throw bb::StepError("replay: replays are kept by the game started as shipped (the scene SceneLoading)");
    return *d;
}

int ReadSpeed(const bb::Json& speed) {
    if (speed == "frame") return ReplayPlayer::kStepped;
    // Strict on type: 2 passes, while 2.0, "2" and 3 all end in the error below.
    if (speed.is_number_integer() && (speed.get<int>() == 1 || speed.get<int>() == 2)) return speed.get<int>();
    throw bb::StepError("replay: speed is 1, 2 or \"frame\", got " + bb::ScriptDriver::Shown(speed));
}

// Frames until the replay is over; a stepped replay would never end by itself.
void RunToEnd(bb::ScriptDriver& d, ReplayDirector& director) {
    // After Leave the state is Leaving, which runs on by itself even when the speed is stepped, so
    // that case is let through.
    if (director.replaying() && director.player().speed() == ReplayPlayer::kStepped &&
        director.player().state() == ReplayState::Playing)
        throw bb::StepError("replay: a replay played frame by frame does not end by itself (press ReplayStep or ReplayLeave)");
    // The 600 extra leave room for frames that play nothing, such as those of the map load, and
    // bound the wait: with 1200 recorded frames the step fails if the replay still runs after 1801
    // rounds.
    const int limit = director.player().frameCount() + 600;
    for (int i = 0; director.replaying(); ++i) {
        if (i > limit) throw bb::StepError("replay: the replay did not end");
        d.RunFrames(1);
    }
}

void ReplayStep(bb::ScriptDriver& d, const bb::Json& args) {
    ReplayDirector& director = Director();
    if (args.is_object()) {
        // Keys are checked before anything is applied, so a misspelt one changes nothing.
        for (auto it = args.begin(); it != args.end(); ++it)
            if (it.key() != "speed" && it.key() != "record")
                throw bb::StepError("replay: unknown key '" + it.key() + "' (known: speed, record)");
        if (args.contains("record")) {
            if (!args["record"].is_boolean()) throw bb::StepError("replay: record is true or false");
            director.SetRecording(args["record"].get<bool>());
        }
        // With a replay running this changes its speed; without one it starts a replay and returns
        // without waiting for its end, which is what "end" is for.
        if (args.contains("speed")) {
            const int speed = ReadSpeed(args["speed"]);
            if (director.replaying()) {
                director.SetSpeed(speed);
            } else if (std::string error = director.StartReplay(speed); !error.empty()) {
                throw bb::StepError("replay: " + error);
            }
        }
        return;
    }
    if (args == "step") {
        if (!director.replaying()) throw bb::StepError("replay: no replay is running");
        director.StepFrame();
        // StepFrame just files a request; running a frame here lets the player act on it before
        // the script goes on.
        d.RunFrames(1);
    } else if (args == "leave") {
        if (!director.replaying()) throw bb::StepError("replay: no replay is running");
        director.Leave();
        RunToEnd(d, director);
    } else if (args == "end") {
        if (!director.replaying()) throw bb::StepError("replay: no replay is running");
        RunToEnd(d, director);
    } else {
        throw bb::StepError("replay: expected {\"speed\": 1, 2 or \"frame\"}, \"step\", \"end\" or \"leave\", got " +
                            bb::ScriptDriver::Shown(args));
    }
}

}  // namespace

void RegisterReplayDriver(bb::ScriptDriver& driver) {
    // The function is static and keeps a reference to the driver, so the driver must outlive any
    // replay that runs steps.
    ReplayPlayer::runStep = [&driver](const bb::Json& step) { driver.RunStepWithoutFrames(step); };
    driver.stepStarting = [](const std::string& kind, const bb::Json& step) {
        ReplayDirector* d = ReplayDirector::Instance();
        if (!d) return;
        // While a replay runs the world is the recording's: a script cannot change it (its input
        // is ignored, as the player's is), only work the replay's controls.
        if (d->replaying() && ReplayRecorder::ActsOnWorld(kind)) {
            // The string test comes before the name is read, since reading a non-string as a name
            // would throw a JSON error instead of the step error below.
            const bool control = kind == "press" && step["press"].is_string() &&
                                 ReplayControls::IsControl(step["press"].get<std::string>());
            if (!control) throw bb::StepError("a replay is running: leave it before changing the world");
        }
        d->StepStarting(kind, step);
    };
    driver.AddStep("replay", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) { ReplayStep(d, args); });
    driver.AddPressHandler([](bb::ScriptDriver& d, const std::string& name, const bb::Json&) {
        // False means this handler did not take the press: another name, or no replay running.
        // After a control, one frame runs so that the request takes effect.
        if (!ReplayControls::Press(name)) return false;
        d.RunFrames(1);
        return true;
    });
    driver.AddQuery("replay", [](bb::GameHost&) -> bb::Json {
        ReplayDirector* d = ReplayDirector::Instance();
        if (!d) return nullptr;
        const ReplayPlayer& p = d->player();
        // Speed is reported in the form the replay step accepts, so the player's 0 reads "frame"
        // here.
        bb::Json out = {{"state", ReplayStateName(p.state())},
                        {"speed", p.speed() == ReplayPlayer::kStepped ? bb::Json("frame") : bb::Json(p.speed())},
                        {"frame", p.frame()},
                        {"frames", p.frameCount()}};
        if (std::shared_ptr<ReplayRecording> r = d->recorder().current())
            out["recording"] = {{"map", r->start.map},
                                {"frames", r->frames.size()},
                                {"inputs", r->inputs.size()},
                                {"bytes", r->ApproximateBytes()}};
        else
            out["recording"] = nullptr;
        return out;
    });
}

}  // namespace game
