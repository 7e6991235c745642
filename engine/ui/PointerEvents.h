#pragma once
// What the event system tells components about touches aimed at their object. A component takes
// part by implementing any of these interfaces; the event system delivers each event to the first
// object, from the touched graphic up through its ancestors, that has a component implementing it.
// Clicks use IPointerClickHandler (engine/input), which the headless driver's "press" also calls.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"

namespace bb {

class GameObject;

// Positions are screen points: output pixels from the bottom-left corner, y up, as touches and
// cameras give them. Every Transform under a root canvas lives in the same space.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;             // movement since the last event
    Vec2 pressPosition;     // where the press began
    float scrollDelta = 0;  // wheel steps (positive away from the user)
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a drag handler may start dragging at the first move
    Ref<GameObject> pointerPress;  // object that took the press
    Ref<GameObject> pointerDrag;   // object that takes the drag
    Ref<GameObject> pointerEnter;  // object under the pointer
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

// Dragging: OnInitializePotentialDrag at the press, OnBeginDrag once the touch has moved past the
// drag threshold, OnDrag at every move, OnEndDrag at the release. When the drag goes to another
// object than the press, the press is cancelled (its object gets the pointer-up but no click).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// The selected object (the one that took the last press) gets the keyboard.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    // Typed text and editing keys while selected.
    virtual void OnTextInput(const char* /*utf8*/) {}
    virtual void OnKey(int /*sdlKeycode*/) {}
};

}  // namespace bb
