/*
 * Carries out the built-in script steps as input, camera and engine calls on the host. A step
 * function gets the driver, the value under the step's own key and the whole step object, where
 * options such as "space" sit. Arguments that don't fit raise StepError, which ends the script in
 * ScriptDriver::Run. Time passes through ScriptDriver::RunFrames, so that a finger or key change
 * gets a frame before the next one. AddBuiltInSteps ties the functions to their names.
 */
#include "engine/driver/DriverSteps.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/Camera.h"

namespace bb {

namespace {

using Space = ScriptDriver::Space;
// Keeps frame counts well inside int. Seconds uses a sixtieth of it, so both steps share one
// ceiling.
constexpr double kMaxFrames = 10'000'000;

std::string Shown(const Json& value) {
    return ScriptDriver::Shown(value);
}

// Rounds to the nearest frame at 60 per second: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s gives
// 0.
int FramesFor(double seconds) {
    return static_cast<int>(std::lround(seconds / GameHost::kScriptFrame));
}

void Frames(ScriptDriver& d, const Json& n, const Json&) {
    // 10.0 is refused too, as JSON holds it as a floating-point number. ReadNumber checks the
    // range before the cast, so a huge integer cannot overflow the int.
    if (!n.is_number_integer()) throw StepError("expected a whole number of frames, got " + Shown(n));
    d.RunFrames(static_cast<int>(ScriptDriver::ReadNumber(n, "frames", 0, kMaxFrames)));
}

void Seconds(ScriptDriver& d, const Json& s, const Json&) {
    d.RunFrames(FramesFor(ScriptDriver::ReadNumber(s, "seconds", 0, kMaxFrames / 60)));
}

void LoadScene(ScriptDriver& d, const Json& name, const Json&) {
    if (!name.is_string()) throw StepError("expected a scene name, got " + Shown(name));
    Engine& engine = d.host().engine();
    if (!engine.HasScene(name)) throw StepError("no scene named '" + name.get<std::string>() + "'");
    engine.LoadScene(name);
    d.RunFrames(1);  // the game swaps scenes at the end of a frame
}

void Tap(ScriptDriver& d, const Json& at, const Json& step) {
    // Converted once, before the finger goes down: bad arguments leave no touch behind, and the
    // release is at the same screen point even if the camera moves meanwhile.
    Vec2 p = d.ToScreen(ScriptDriver::ReadPoint(at, "tap"), ScriptDriver::ReadSpace(step, at));
    d.host().input().BeginTouch(p);
    d.RunFrames(1);
    d.host().input().EndTouch(p);
    d.RunFrames(1);
}

void Drag(ScriptDriver& d, const Json& args, const Json& step) {
    if (!args.is_object() || !args.contains("from") || !args.contains("to"))
        throw StepError("expected {\"from\": [X, Y], \"to\": [X, Y], \"seconds\": S}, got " + Shown(args));
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it.key() != "from" && it.key() != "to" && it.key() != "seconds" && it.key() != "space" &&
            it.key() != "lift")
            throw StepError("unknown key '" + it.key() + "' (from, to, seconds, space, lift)");
    if (args.contains("lift") && !args["lift"].is_boolean())
        throw StepError("lift: expected true or false, got " + Shown(args["lift"]));
    const bool lift = args.value("lift", true);
    Space space = ScriptDriver::ReadSpace(step, args);
    Vec2 from = ScriptDriver::ReadPoint(args["from"], "from"), to = ScriptDriver::ReadPoint(args["to"], "to");
    double seconds =
        args.contains("seconds") ? ScriptDriver::ReadNumber(args["seconds"], "seconds", 0, 3600) : 0.5;
    // At least one move, so a drag of 0 seconds still reaches `to`. The default 0.5 s makes 30
    // moves, or 32 frames with the touch-down and the lift.
    int moves = std::max(1, FramesFor(seconds));
    Input& input = d.host().input();
    input.BeginTouch(d.ToScreen(from, space));
    d.RunFrames(1);
    // Starts at 1 because the touch began at `from`; the last pass has a fraction of exactly 1 and
    // lands on `to`.
    for (int i = 1; i <= moves; ++i) {
        // World points go through the camera at each frame, so the drag stays on the world.
        input.MoveTouch(d.ToScreen(Vec2::Lerp(from, to, static_cast<float>(i) / moves), space));
        d.RunFrames(1);
    }
    if (!lift) return;  // the finger stays down at `to` until a "lift" step
    input.EndTouch(d.ToScreen(to, space));
    d.RunFrames(1);
}

// {"lift": [X, Y]}: the finger a drag left down moves to the point (one frame) and comes up there.
void Lift(ScriptDriver& d, const Json& at, const Json& step) {
    Vec2 p = d.ToScreen(ScriptDriver::ReadPoint(at, "lift"), ScriptDriver::ReadSpace(step, at));
    Input& input = d.host().input();
    input.MoveTouch(p);
    d.RunFrames(1);
    input.EndTouch(p);
    d.RunFrames(1);
}

void Press(ScriptDriver& d, const Json& name, const Json& step) {
    if (!name.is_string() || name.get<std::string>().empty())
        throw StepError("expected the name or path of an element, got " + Shown(name));
    d.Press(name, step.contains("value") ? step["value"] : Json(nullptr));
}

// "Escape", "P", "Ctrl+Z", "Alt+Return": SDL key names, optionally after modifiers.
std::pair<SDL_Keycode, Uint16> ReadKey(const Json& value) {
    if (!value.is_string())
        throw StepError("expected a key name such as \"Escape\" or \"Ctrl+Z\", got " + Shown(value));
    std::string text = value.get<std::string>();
    Uint16 mods = KMOD_NONE;
    // A plus separates only when text follows it, so the plus key can be named: "Ctrl++" drops
    // "Ctrl+" and leaves "+". Modifiers stack, as in "Ctrl+Shift+Z".
    for (size_t plus; (plus = text.find('+')) != std::string::npos && plus + 1 < text.size();) {
        std::string mod = text.substr(0, plus);
        if (mod == "Ctrl")
            mods |= KMOD_LCTRL;
        else if (mod == "Alt")
            mods |= KMOD_LALT;
        else if (mod == "Shift")
            mods |= KMOD_LSHIFT;
        else
            throw StepError("unknown modifier '" + mod + "' (Ctrl, Alt, Shift)");
        text.erase(0, plus + 1);
    }
    SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN) throw StepError("unknown key '" + text + "'");
    return {key, mods};
}

void Key(ScriptDriver& d, const Json& name, const Json&) {
    auto [key, mods] = ReadKey(name);
    d.host().input().KeyDown(key, mods);
    d.RunFrames(1);
    d.host().input().KeyUp(key, mods);
    d.RunFrames(1);
}

void TimeScale(ScriptDriver& d, const Json& t, const Json&) {
    // Leaves step lengths alone, since they count host frames: at a scale of 2, {"seconds": 1} is
    // still 60 frames.
    d.host().engine().time().timeScale = static_cast<float>(ScriptDriver::ReadNumber(t, "timescale", 0, 100));
}

// Moves the main camera to a world point and/or sets its orthographic size, then runs a frame so
// whatever follows the camera (backdrops, the game's own clamp) has caught up.
void MoveCamera(ScriptDriver& d, const Json& args, const Json&) {
    if (!args.is_object() || (!args.contains("at") && !args.contains("size")))
        throw StepError("expected {\"at\": [X, Y], \"size\": S}, got " + Shown(args));
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it.key() != "at" && it.key() != "size")
            throw StepError("unknown key '" + it.key() + "' (at, size)");
    Camera* camera = Camera::main();
    if (!camera) throw StepError("the scene has no camera");
    if (args.contains("at")) {
        Vec2 at = ScriptDriver::ReadPoint(args["at"], "at");
        // The script gives only x and y; the camera keeps its depth.
        Vec3 p = camera->transform().position();
        camera->transform().SetPosition(Vec3{at.x, at.y, p.z});
    }
    if (args.contains("size"))
        camera->orthographicSize =
            static_cast<float>(ScriptDriver::ReadNumber(args["size"], "size", 0.1, 1000));
    d.RunFrames(1);
}

void Query(ScriptDriver& d, const Json& what, const Json&) {
    if (!what.is_string()) throw StepError("expected the name of a query, got " + Shown(what));
    // Asked before printing, so an unknown name throws with no output.
    Json answer = d.Ask(what);
    d.Print(Json{{what.get<std::string>(), std::move(answer)}});
}

void Screenshot(ScriptDriver& d, const Json& file, const Json&) {
    if (!file.is_string() || file.get<std::string>().empty())
        throw StepError("expected a file name such as \"shot.png\", got " + Shown(file));
    // Exit code 1 is what Run also gives other failures at run time; 2 is its code for arguments
    // it cannot read.
    if (!d.host().SaveScreenshot(file.get<std::string>()))
        throw StepError("cannot write " + file.get<std::string>(), 1);
}

}  // namespace

// The third argument lists the keys allowed beside the step's own, which RunStep enforces: "space"
// may accompany "tap" but not "frames". Keys inside a step's value, such as drag's "seconds", are
// checked by the step's function.
void AddBuiltInSteps(ScriptDriver& driver) {
    driver.AddStep("frames", &Frames);
    driver.AddStep("seconds", &Seconds);
    driver.AddStep("scene", &LoadScene);
    driver.AddStep("tap", &Tap, {"space"});
    driver.AddStep("drag", &Drag, {"space"});
    driver.AddStep("lift", &Lift, {"space"});
    driver.AddStep("press", &Press, {"value"});
    driver.AddStep("key", &Key);
    driver.AddStep("timescale", &TimeScale);
    driver.AddStep("camera", &MoveCamera);
    driver.AddStep("query", &Query);
    driver.AddStep("screenshot", &Screenshot);
}

}  // namespace bb
