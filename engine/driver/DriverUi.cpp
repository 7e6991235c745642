#include "engine/driver/DriverUi.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"

namespace bb {

namespace {

bool PressInterfaceElement(ScriptDriver& driver, const std::string& name, const Json& value) {
    PressResult result = PressElement(name, value);
    if (result.ok) {
        driver.RunFrames(1);
        return true;
    }
    if (result.element.is_null()) return false;  // not an interface element: maybe a world object
    throw StepError(result.error);
}

// The screen centre of a visible element: by name, path or a path's tail, the topmost when several
// match; elements that only take presses and releases (hold buttons) are not listed and are found
// by name.
Vec2 ElementCentre(const std::string& name) {
    Json found = nullptr;
    for (const Json& e : ListInterfaceElements()) {
        const std::string path = e.value("path", "");
        if (e.value("name", "") == name || path == name ||
            (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
             path[path.size() - name.size() - 1] == '/'))
            found = e;  // the last listed is the topmost
    }
    if (found.is_null()) {
        GameObject* go = GameObject::Find(name);
        const RectTransform* rt = go && go->activeInHierarchy() ? go->GetComponent<RectTransform>() : nullptr;
        if (!rt) throw StepError("no visible interface element named '" + name + "'");
        const Rect r = rt->worldRect();
        return Vec2{r.x + r.width / 2, r.y + r.height / 2};
    }
    const Json& r = found["rect"];
    return Vec2{r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

// Fingers the script keeps down, by element; each has a finger of its own.
struct Finger {
    int id;
    Vec2 at;
};
using Fingers = std::map<std::string, Finger>;

int FreeFinger(const Fingers& held) {
    for (int id = 1;; ++id) {
        bool taken = false;
        for (const auto& [name, f] : held) taken = taken || f.id == id;
        if (!taken) return id;
    }
}

// {"hold": NAME} puts a finger down on the element and keeps it there until {"release": NAME};
// {"hold": {"element": NAME, "seconds": S}} holds it S seconds (0.5 by default) and lifts it.
void Hold(ScriptDriver& d, const Json& args, Fingers& held) {
    const bool timed = args.is_object();
    const Json name = timed && args.contains("element") ? args["element"] : args;
    if (!name.is_string())
        throw StepError("hold: expected an element's name or {\"element\": NAME, \"seconds\": S}, got " +
                        ScriptDriver::Shown(args));
    if (timed)
        for (auto it = args.begin(); it != args.end(); ++it)
            if (it.key() != "element" && it.key() != "seconds")
                throw StepError("hold: unknown key '" + it.key() + "' (element, seconds)");
    const std::string element = name.get<std::string>();
    if (held.count(element)) throw StepError("hold: '" + element + "' is already held");
    const Vec2 at = ElementCentre(element);
    const int finger = FreeFinger(held);
    Input& input = d.host().input();
    input.BeginTouch(at, finger);
    d.RunFrames(1);
    if (!timed) {
        held[element] = Finger{finger, at};
        return;
    }
    const double seconds =
        args.contains("seconds") ? ScriptDriver::ReadNumber(args["seconds"], "seconds", 0, 3600) : 0.5;
    const int frames = static_cast<int>(std::lround(seconds / GameHost::kScriptFrame));
    for (int i = 0; i < frames; ++i) {
        input.MoveTouch(at, finger);  // a finger that stays where it is
        d.RunFrames(1);
    }
    input.EndTouch(at, finger);
    d.RunFrames(1);
}

void Release(ScriptDriver& d, const Json& name, Fingers& held) {
    if (!name.is_string())
        throw StepError("release: expected the name of a held element, got " + ScriptDriver::Shown(name));
    auto it = held.find(name.get<std::string>());
    if (it == held.end()) throw StepError("release: '" + name.get<std::string>() + "' is not held");
    d.host().input().EndTouch(it->second.at, it->second.id);
    held.erase(it);
    d.RunFrames(1);
}

}  // namespace

void AddInterfaceHooks(ScriptDriver& driver) {
    driver.AddQuery("ui", [](GameHost&) { return ListInterfaceElements(); });
    driver.AddPressHandler(&PressInterfaceElement);
    auto held = std::make_shared<Fingers>();
    driver.AddStep("hold", [held](ScriptDriver& d, const Json& a, const Json&) { Hold(d, a, *held); });
    driver.AddStep("release", [held](ScriptDriver& d, const Json& a, const Json&) { Release(d, a, *held); });
}

}  // namespace bb
