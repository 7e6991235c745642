/*
 * Turns the frame's touches, mouse state and keys into handler calls on interface objects.
 * BeginFrame stores one snapshot of the interface in frame_, then handles touches, mouse hover and
 * wheel, and keys in that order, with Hit testing against that snapshot. A finger keeps its
 * Pointer in pointers_ from Press through Move to Release, while the mouse's own pass only hovers
 * and scrolls. Targets are kept as Ref and fetched again later, because a handler may destroy
 * objects between two calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"

namespace bb {

namespace {
EventSystem*& CurrentSystem() {
    static EventSystem* current = nullptr;
    return current;
}

// The hit object and its ancestors: everything the pointer is inside.
std::vector<Ref<GameObject>> Chain(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& ref) {
    return std::find(chain.begin(), chain.end(), ref) != chain.end();
}

constexpr SDL_Keycode kEditingKeys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_LEFT,
                                        SDLK_RIGHT,     SDLK_HOME,   SDLK_END,    SDLK_ESCAPE};
}  // namespace

EventSystem::EventSystem() {
    // The systems form a stack through previous_: a new one becomes current, and the destructor
    // hands the role back.
    previous_ = CurrentSystem();
    CurrentSystem() = this;
}

EventSystem::~EventSystem() {
    // The stored Input pointer is only compared, not dereferenced, until it proves to be the
    // current input, since that input may be gone by now.
    if (listening_ && Input::Current() == listening_) listening_->sdlEvent.RemoveListener(listenerId_);
    if (CurrentSystem() == this) CurrentSystem() = previous_;
}

EventSystem* EventSystem::Current() {
    return CurrentSystem();
}

float EventSystem::Threshold() const {
    // With the default 12, an output 540 pixels high gives 12 * 540 / 1080 = 6 pixels.
    return dragThreshold * static_cast<float>(Screen::height()) / 1080.0f;
}

GameObject* EventSystem::Hit(Vec2 screenPoint) const {
    Graphic* g = frame_.Raycast(screenPoint);
    return g ? g->gameObject() : nullptr;
}

GameObject* EventSystem::RaycastAt(Vec2 screenPoint) {
    // Builds a new frame on every call, so it sees changes made since BeginFrame but costs more
    // than Hit, which reuses frame_.
    Graphic* g = UiFrame::Build().Raycast(screenPoint);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverInterface(Vec2 screenPoint) {
    return RaycastAt(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverInterface(int pointerId) {
    if (EventSystem* es = Current()) {
        auto it = es->pointers_.find(pointerId);
        if (it != es->pointers_.end() && it->second.seen) return it->second.over;
    }
    // Other ids name fingers that were not routed this frame; only pointer 0 can fall back to the
    // mouse position.
    if (pointerId != 0) return false;
    Input* input = Input::Current();
    return input && IsPointerOverInterface(input->mousePosition());
}

void EventSystem::Listen(Input& input) {
    if (listening_ == &input) return;
    listening_ = &input;
    // Text is queued here and handed to the selected object later, in ProcessKeys.
    listenerId_ = input.sdlEvent.AddListener([this](const SDL_Event& e) {
        if (e.type == SDL_TEXTINPUT) pendingText_.emplace_back(e.text.text);
    });
}

void EventSystem::BeginFrame() {
    frame_ = UiFrame::Build();
    Input* input = Input::Current();
    if (!input) return;
    Listen(*input);
    // ProcessTouch sets seen again for each finger still reported. A finger that ended this frame
    // therefore keeps its entry, and its answer in IsPointerOverInterface, until the next frame's
    // sweep.
    for (auto& [id, p] : pointers_) p.seen = false;
    for (const Touch& touch : input->touches()) ProcessTouch(touch);
    // Fingers gone without an end (a new input, a lost device) are let go quietly.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (!it->second.seen && it->second.pressed) Release(it->second, false);
        it = it->second.seen ? std::next(it) : pointers_.erase(it);
    }
    ProcessMouse(*input);
    ProcessKeys(*input);
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Pointer& p = pointers_[touch.fingerId];
    p.seen = true;
    p.data.pointerId = touch.fingerId;
    p.over = Hit(touch.position) != nullptr;
    switch (touch.phase) {
        case TouchPhase::Began:
            // A second Began without an end in between closes the earlier press without a click.
            if (p.pressed) Release(p, false);
            Press(p, touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(p, touch);
            break;
        case TouchPhase::Ended:
            // The final position is applied first, so a drag gets its last delta and Release tests
            // the click where the finger really lifted.
            Move(p, touch);
            Release(p, true);
            break;
        case TouchPhase::Canceled:
            Release(p, false);
            break;
    }
}

void EventSystem::Press(Pointer& p, const Touch& touch) {
    PointerEventData& d = p.data;
    // The reset drops everything left from the previous press, including pointerId, which is why
    // the id is set again.
    d = PointerEventData{};
    d.pointerId = touch.fingerId;
    d.position = d.pressPosition = touch.position;
    GameObject* hit = Hit(touch.position);
    d.pointerEnter = hit;
    UpdateHover(p.hover, hit, d);
    // A press on something with no select handler passes nullptr and so clears the selection.
    SetSelected(FindHandler<ISelectHandler>(hit));

    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // pointerPress is the object that gets the matching OnPointerUp. The click handler is kept
    // apart in clickTarget because it may be a different ancestor.
    d.pointerPress = down ? down : click;
    p.clickTarget = click;
    d.eligibleForClick = true;
    p.pressed = true;

    GameObject* drag = FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, const Touch& touch) {
    if (!p.pressed) return;
    PointerEventData& d = p.data;
    // The delta must be taken before position is overwritten, as it is relative to the previous
    // touch position.
    d.delta = touch.position - d.position;
    d.position = touch.position;
    GameObject* hit = Hit(touch.position);
    d.pointerEnter = hit;
    UpdateHover(p.hover, hit, d);
    GameObject* drag = d.pointerDrag.Get();
    if (drag && !d.dragging) {
        bool moving = d.delta.x != 0 || d.delta.y != 0;
        // The distance is measured from the press point, not per frame: with a threshold of 12,
        // three steps of 5 pixels in one direction start the drag at the third, at 15.
        if (moving && (!d.useDragThreshold || (d.position - d.pressPosition).Length() >= Threshold())) {
            d.dragging = true;
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(d); });
            // When another object takes the drag, the pressed one gets its OnPointerUp now and
            // loses the click. An object that handles both press and drag keeps both.
            if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.pointerPress.Reset();
                p.clickTarget.Reset();
                d.eligibleForClick = false;
            }
        }
    }
    // Runs in the same call as OnBeginDrag too, so the movement that crossed the threshold is also
    // delivered.
    if (d.dragging && (d.delta.x != 0 || d.delta.y != 0))
        Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool allowClick) {
    if (!p.pressed) return;
    PointerEventData& d = p.data;
    p.pressed = false;
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* hit = allowClick ? Hit(d.position) : nullptr;
    GameObject* target = p.clickTarget.Get();
    // The nearest click handlers are compared, not the hit objects, so pressing a button's label
    // and releasing on its icon still clicks. The order is up, click, end of drag.
    if (allowClick && d.eligibleForClick && target && FindHandler<IPointerClickHandler>(hit) == target)
        Execute<IPointerClickHandler>(target, [](IPointerClickHandler& h) { h.OnPointerClick(); });
    if (d.dragging) Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    p.clickTarget.Reset();
    // A lifted finger is inside nothing, so each object still hovered gets its exit.
    UpdateHover(p.hover, nullptr, d);
}

void EventSystem::UpdateHover(std::vector<Ref<GameObject>>& hover, GameObject* hit, PointerEventData& data) {
    // Only the difference between the two chains is notified: moving between two buttons of one
    // panel leaves the panel alone. Exits run from the innermost object outwards, enters from the
    // outermost inwards.
    std::vector<Ref<GameObject>> next = Chain(hit);
    for (auto& old : hover)
        if (!Contains(next, old))
            Execute<IPointerExitHandler>(old.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (!Contains(hover, *it))
            Execute<IPointerEnterHandler>(it->Get(),
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    hover = std::move(next);
}

void EventSystem::ProcessMouse(Input& input) {
    Vec2 mouse = input.mousePosition();
    // Once set, the flag stays set. Hover waits for the first mouse movement, then is tested every
    // frame, so an element moving under a resting mouse still gets enter and exit.
    if (!(mouse == lastMouse_)) mouseMoved_ = true;
    lastMouse_ = mouse;
    PointerEventData data;
    data.pointerId = -1;
    data.position = mouse;
    if (mouseMoved_) UpdateHover(mouseHover_, Hit(mouse), data);
    if (float wheel = input.mouseScrollDelta(); wheel != 0) {
        data.scrollDelta = wheel;
        GameObject* target = FindHandler<IScrollHandler>(Hit(mouse));
        Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::ProcessKeys(Input& input) {
    // The queue is emptied before delivery, so text queued by a handler waits for the next frame.
    // All text goes out before the editing keys, which follow in table order rather than in the
    // order pressed.
    std::vector<std::string> text = std::move(pendingText_);
    pendingText_.clear();
    for (const std::string& t : text) TypeText(t);
    for (SDL_Keycode key : kEditingKeys)
        if (input.GetKeyDown(key)) PressKey(key);
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler asking for currentSelected already sees the new
    // object; the old one is told first.
    selected_ = object;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::TypeText(const std::string& utf8) {
    Execute<ISelectHandler>(selected_.Get(), [&](ISelectHandler& h) { h.OnTextInput(utf8.c_str()); });
}

void EventSystem::PressKey(int sdlKeycode) {
    Execute<ISelectHandler>(selected_.Get(), [&](ISelectHandler& h) { h.OnKey(sdlKeycode); });
}

}  // namespace bb
