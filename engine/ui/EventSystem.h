#pragma once
// Routes touches to the interface. Once per frame, right after the input is read (add it to the
// engine after Input), it lays out the canvases, hit-tests every touch against the topmost graphic
// that takes touches (canvas order, then hierarchy order: later siblings on top; inactive objects
// and clipped parts never hit), and delivers down / up / click / drag / enter / exit / scroll to
// the handler components found from the hit object upwards. A click is a release over the same
// click handler that took the press, with no drag taken by another object in between.
//
// Game code asks IsPointerOverInterface to ignore touches meant for the interface.
#include <SDL_events.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiFrame.h"

namespace bb {

class Input;

class EventSystem final : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running game (the most recently created one still alive), or nullptr.
    static EventSystem* Current();

    // Movement before a press turns into a drag, in output pixels at a 1080-pixel-high output
    // (scaled with the output height).
    float dragThreshold = 12;

    void BeginFrame() override;

    // Whether this finger (0: the mouse or primary touch) is over an interface element that takes
    // touches, as seen when this frame's touches were routed. Without such a touch, pointer 0 is
    // tested at the mouse position now.
    static bool IsPointerOverInterface(int pointerId = 0);
    // Whether the screen point (bottom-left origin, y up) is over one, tested now.
    static bool IsPointerOverInterface(Vec2 screenPoint);
    // The object of the topmost graphic taking touches at the screen point, tested now.
    static GameObject* RaycastAt(Vec2 screenPoint);

    // The object that has the keyboard (an input field after its press), or nullptr.
    GameObject* currentSelected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

    // Typing for the selected object; SDL text-input events arrive the same way.
    void TypeText(const std::string& utf8);
    void PressKey(int sdlKeycode);

    // Hit-test list of the last routing pass.
    const UiFrame& frame() const { return frame_; }

    // The first object from `start` upwards with an active component implementing H.
    template <class H>
    static GameObject* FindHandler(GameObject* start);
    // Calls fn(handler) on each active component of the object implementing H.
    template <class H, class Fn>
    static bool Execute(GameObject* object, Fn&& fn);

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> clickTarget;
        std::vector<Ref<GameObject>> hover;  // objects the pointer is inside, hit object first
        bool pressed = false;
        bool over = false;
        bool seen = false;
    };

    void Listen(Input& input);
    void ProcessTouch(const Touch& touch);
    void Press(Pointer& p, const Touch& touch);
    void Move(Pointer& p, const Touch& touch);
    void Release(Pointer& p, bool allowClick);
    void UpdateHover(std::vector<Ref<GameObject>>& hover, GameObject* hit, PointerEventData& data);
    void ProcessMouse(Input& input);
    void ProcessKeys(Input& input);
    GameObject* Hit(Vec2 screenPoint) const;
    float Threshold() const;

    UiFrame frame_;
    std::map<int, Pointer> pointers_;
    std::vector<Ref<GameObject>> mouseHover_;
    Vec2 lastMouse_;
    bool mouseMoved_ = false;
    Ref<GameObject> selected_;
    std::vector<std::string> pendingText_;
    Input* listening_ = nullptr;
    int listenerId_ = 0;
    EventSystem* previous_ = nullptr;
};

template <class H>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (GameObject* go = start; go;
         go = go->transform().parent() ? go->transform().parent()->gameObject() : nullptr) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        for (Component* c : go->components())
            if (c->enabled() && !c->IsDestroying() && dynamic_cast<H*>(c)) return go;
    }
    return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(GameObject* object, Fn&& fn) {
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) return false;
    bool any = false;
    std::vector<Ref<Component>> targets;
    for (Component* c : object->components())
        if (c->enabled() && !c->IsDestroying() && dynamic_cast<H*>(c)) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->enabled() && !c->IsDestroying()) {
            fn(*dynamic_cast<H*>(c));
            any = true;
        }
    return any;
}

}  // namespace bb
