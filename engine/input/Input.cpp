/*
 * Turns SDL events and scripted calls into one consistent input state per frame. The feeding
 * methods only queue changes; BeginFrame then clears the last frame's one-frame flags, applies the
 * queue and measures the pinch, and the getters read the result. A change that would hide an
 * earlier one of the same finger, key or button stays queued for a later frame, so even a press
 * and release fed together are both seen. The left mouse button is handled as a finger, so mouse
 * and touch share one path.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/render/Screen.h"

namespace bb {

namespace {
// Returned by reference so that the constructor and destructor can assign it.
Input*& CurrentInput() {
    static Input* current = nullptr;
    return current;
}
}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

Input::Input() {
    // Inputs nest: the newest is current and hands back to the one before it when destroyed, so
    // they should go in reverse order of creation.
    previous_ = CurrentInput();
    CurrentInput() = this;
}

Input::~Input() {
    if (CurrentInput() == this) CurrentInput() = previous_;
}

Input* Input::Current() {
    return CurrentInput();
}

// ---- Feeding ----

void Input::BeginTouch(Vec2 screen, int fingerId) {
    // The id is taken when fed, not when applied, so a second contact in the same frame gets
    // another one.
    busyFingers_.insert(fingerId);
    Enqueue({Kind::TouchBegin, fingerId, screen});
}
void Input::MoveTouch(Vec2 screen, int fingerId) {
    Enqueue({Kind::TouchMove, fingerId, screen});
}
void Input::EndTouch(Vec2 screen, int fingerId) {
    // The id is free again at once; a new touch that reuses it before the end has shown waits in
    // ApplyTouch.
    busyFingers_.erase(fingerId);
    Enqueue({Kind::TouchEnd, fingerId, screen});
}
void Input::CancelTouch(int fingerId) {
    busyFingers_.erase(fingerId);
    Enqueue({Kind::TouchCancel, fingerId, {}});
}
void Input::KeyDown(SDL_Keycode key, Uint16 modifiers) {
    Enqueue({Kind::KeyDown, key, {}, 0, modifiers});
}
void Input::KeyUp(SDL_Keycode key, Uint16 modifiers) {
    Enqueue({Kind::KeyUp, key, {}, 0, modifiers});
}
void Input::KeyPress(SDL_Keycode key, Uint16 modifiers) {
    KeyDown(key, modifiers);
    KeyUp(key, modifiers);
}
void Input::Scroll(float wheelY) {
    Enqueue({Kind::Wheel, 0, {}, wheelY});
}
void Input::MovePointer(Vec2 screen) {
    Enqueue({Kind::Hover, 0, screen});
}

// The lowest unused id: with 0 and 2 busy it gives 1. The first contact thus gets 0, the finger
// that drives the pointer and button 0.
int Input::FreeFingerId() const {
    int id = 0;
    while (busyFingers_.count(id)) ++id;
    return id;
}

// SDL counts from the top-left corner; screen points count from the bottom-left.
Vec2 Input::FingerToPixels(float x, float y) const {
    // SDL gives finger positions as fractions of the window: on a screen 1000 high, y 0.25 becomes
    // 750.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x * w, h - y * h};
}

Vec2 Input::WindowToPixels(int x, int y) const {
    // Window units can be larger than pixels: at 2 pixels per unit and a height of 1000, y 100
    // becomes 800.
    return {static_cast<float>(x) * pixelsPerWindowUnit_,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * pixelsPerWindowUnit_};
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                DropFile(event.drop.file);
                fileDropped.Invoke(event.drop.file);
            }
            break;
        case SDL_WINDOWEVENT:
            // Keys and buttons released while another window has the focus would otherwise stick.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // KeyUp only queues, so keysHeld_ doesn't change while it is being walked.
                for (SDL_Keycode key : keysHeld_) KeyUp(key);
                // Setting the finger to -1 also makes a later button release do nothing.
                if (mouseFinger_ >= 0) CancelTouch(std::exchange(mouseFinger_, -1));
            }
            break;
        default:
            break;
    }
}

void Input::HandleMouse(const SDL_Event& event) {
    // Touch screens also send made-up mouse events; their fingers are read directly instead.
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        float y = event.wheel.preciseY;
        // A flipped wheel reports the opposite sign, which is turned back here.
        Scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        Vec2 p = WindowToPixels(event.motion.x, event.motion.y);
        // With the left button down the motion drags its touch; otherwise it only moves the
        // pointer.
        if (mouseFinger_ >= 0)
            MoveTouch(p, mouseFinger_);
        else
            MovePointer(p);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    Vec2 p = WindowToPixels(event.button.x, event.button.y);
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
        // The mouse borrows a free finger id for as long as the left button is down, and -1 means
        // none. A repeated press or an unmatched release is ignored.
        if (down && mouseFinger_ < 0) {
            mouseFinger_ = FreeFingerId();
            BeginTouch(p, mouseFinger_);
        } else if (!down && mouseFinger_ >= 0) {
            EndTouch(p, std::exchange(mouseFinger_, -1));
        }
    } else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
        int index = event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The value carries the direction: 1 for pressed, 0 for released.
        Enqueue({Kind::Button, index, p, down ? 1.0f : 0.0f});
    }
}

void Input::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    Vec2 p = FingerToPixels(f.x, f.y);
    if (event.type == SDL_FINGERDOWN) {
        // SDL's own finger ids can be any large number, so each is mapped to a small one until it
        // lifts; a repeated down keeps its mapping.
        if (fingers_.count(f.fingerId)) return;
        int id = FreeFingerId();
        fingers_[f.fingerId] = id;
        BeginTouch(p, id);
        return;
    }
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        MoveTouch(p, it->second);
    } else {
        EndTouch(p, it->second);
        fingers_.erase(it);
    }
}

void Input::HandleKey(const SDL_Event& event) {
    if (event.key.repeat) return;  // a held key is one press
    if (event.type == SDL_KEYDOWN)
        KeyDown(event.key.keysym.sym, event.key.keysym.mod);
    else
        KeyUp(event.key.keysym.sym, event.key.keysym.mod);
}

// ---- The frame ----

void Input::BeginFrame() {
    if (pollEvents_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            HandleEvent(event);
            sdlEvent.Invoke(event);
            // Dropped names are ours to free once everybody has seen them.
            if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
        }
    }
    // If the last frame was replaced through frameRead, the player's own state comes back first,
    // so AdvanceFrame and the queue continue from what is really held.
    if (playerFrame_) SetFrameState(*std::exchange(playerFrame_, std::nullopt));
    AdvanceFrame();
    ApplyQueue();
    MeasurePinch();
    if (frameRead) {
        InputFrame frame = frameState();
        // Copied before the callback can change the frame; it is kept only when the callback
        // returns true.
        InputFrame player = frame;
        if (frameRead(frame)) {
            playerFrame_ = std::move(player);
            SetFrameState(frame);
        }
    }
}

InputFrame Input::frameState() const {
    // The values are matched by position, so this order must follow the fields of InputFrame.
    // Dropped files aren't part of it.
    return {touches_,    pointer_,      wheel_,       pinch_,     keysHeld_, keysDown_,
            keysUp_,     buttonsHeld_,  buttonsDown_, buttonsUp_, shortcuts_};
}

void Input::SetFrameState(const InputFrame& f) {
    touches_ = f.touches;
    pointer_ = f.pointer;
    wheel_ = f.wheel;
    pinch_ = f.pinch;
    keysHeld_ = f.keysHeld;
    keysDown_ = f.keysDown;
    keysUp_ = f.keysUp;
    buttonsHeld_ = f.buttonsHeld;
    buttonsDown_ = f.buttonsDown;
    buttonsUp_ = f.buttonsUp;
    shortcuts_ = f.shortcuts;
}

void Input::AdvanceFrame() {
    // An ended touch stays for one frame so that it can be read, then goes here.
    std::erase_if(touches_, [](const Touch& t) { return t.ended(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    keysDown_.clear();
    keysUp_.clear();
    buttonsDown_ = {};
    buttonsUp_ = {};
    shortcuts_ = {};
    wheel_ = 0;
    pinch_ = 0;
    // Drops gathered since the last frame become readable for this one only.
    dropped_ = std::exchange(droppedPending_, {});
}

int64_t Input::SourceOf(const Pending& p) {
    // Events of one finger, key or button keep their order: once one waits, the later ones wait too.
    // Keycodes use bit 30, so the source is kept in 64 bits.
    int64_t kind = 3;
    switch (p.kind) {
        case Kind::TouchBegin:
        case Kind::TouchMove:
        case Kind::TouchEnd:
        case Kind::TouchCancel:
            kind = 0;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            kind = 1;
            break;
        case Kind::Button:
            kind = 2;
            break;
        default:
            return kind;
    }
    // Leaving the low two bits for the kind keeps sources apart: finger 1 gives 4, key 1 gives 5,
    // button 1 gives 6. Wheel and hover share 3, as they never wait.
    return static_cast<int64_t>(p.id) * 4 + kind;
}

// For a key's down, up, down in one batch, the first down applies now, the up next frame and the
// second down the frame after. Other sources aren't held up.
void Input::ApplyQueue() {
    std::deque<Pending> waiting;
    std::set<int64_t> blocked;
    for (const Pending& p : queue_) {
        int64_t source = SourceOf(p);
        if (blocked.count(source) || !Apply(p)) {
            blocked.insert(source);
            waiting.push_back(p);
        }
    }
    queue_ = std::move(waiting);
}

// False means try again next frame; true means done with, even when the event had no effect.
bool Input::Apply(const Pending& p) {
    switch (p.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return ApplyKey(p);
        case Kind::Button:
            return ApplyButton(p);
        case Kind::Wheel:
            wheel_ += p.value;
            return true;
        case Kind::Hover:
            pointer_ = p.position;
            return true;
        default:
            return ApplyTouch(p);
    }
}

Touch* Input::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
    return const_cast<Input*>(this)->Find(fingerId);
}

bool Input::ApplyTouch(const Pending& p) {
    Touch* t = Find(p.id);
    if (p.kind == Kind::TouchBegin) {
        if (t) return !t->ended();  // a new touch on an id still showing its end waits a frame
        Touch fresh{p.id, TouchPhase::Began, p.position, p.position, {}};
        // Kept sorted by finger id, so the first two entries are the lowest ids, whatever the
        // order of arrival.
        auto at =
            std::find_if(touches_.begin(), touches_.end(), [&](const Touch& o) { return o.fingerId > p.id; });
        touches_.insert(at, fresh);
        if (p.id == 0) pointer_ = p.position;
        return true;
    }
    if (!t || t->ended()) return true;                // nothing to move or end: dropped
    if (t->phase == TouchPhase::Began) return false;  // the start stays visible for its frame
    if (p.kind == Kind::TouchCancel) {
        t->phase = TouchPhase::Canceled;
        return true;
    }
    Vec2 step = p.position - t->position;
    // Adds up over the frame: moves of 3 and 4 to the right give a delta of 7.
    t->deltaPosition += step;
    t->position = p.position;
    if (p.id == 0) pointer_ = p.position;
    // An end wins over a move of the same frame, though its last step still counts in the delta.
    if (p.kind == Kind::TouchEnd)
        t->phase = TouchPhase::Ended;
    else if (step != Vec2{})
        t->phase = TouchPhase::Moved;
    return true;
}

bool Input::ApplyKey(const Pending& p) {
    SDL_Keycode key = p.id;
    if (p.kind == Kind::KeyDown) {
        if (keysUp_.count(key)) return false;  // released this frame: the new press shows next frame
        // Already held, so there is no second down flag and no second shortcut.
        if (keysHeld_.count(key)) return true;
        keysHeld_.insert(key);
        keysDown_.insert(key);
        if (auto s = ShortcutForKey(key, p.modifiers, typingText_)) shortcuts_[static_cast<int>(*s)] = true;
        return true;
    }
    if (keysDown_.count(key)) return false;  // pressed this frame: held for at least this one
    // A release of a key that wasn't held leaves no up flag.
    if (keysHeld_.erase(key)) keysUp_.insert(key);
    return true;
}

bool Input::ApplyButton(const Pending& p) {
    size_t b = static_cast<size_t>(p.id);
    // A negative id turns into a huge size_t, so this one check drops it too.
    if (b >= buttonsHeld_.size()) return true;
    pointer_ = p.position;
    if (p.value > 0) {
        // As with keys, a press and a release of one button never show in the same frame.
        if (buttonsUp_[b]) return false;
        if (!buttonsHeld_[b]) buttonsHeld_[b] = buttonsDown_[b] = true;
        return true;
    }
    if (buttonsDown_[b]) return false;
    if (buttonsHeld_[b]) {
        buttonsHeld_[b] = false;
        buttonsUp_[b] = true;
    }
    return true;
}

void Input::MeasurePinch() {
    if (touches_.size() < 2) return;
    const Touch& a = touches_[0];
    const Touch& b = touches_[1];
    // A finger that has just landed has no earlier position to compare with, so the pinch stays 0.
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) return;
    if (a.deltaPosition == Vec2{} && b.deltaPosition == Vec2{}) return;
    // Position minus delta is where each finger was last frame. Going from 100 to 130 apart gives
    // 30; closing in gives a negative value.
    float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    pinch_ = Vec2::Distance(a.position, b.position) - before;
}

// ---- Pointer buttons ----

bool Input::GetMouseButtonDown(int button) const {
    if (button == 0) {
        // Button 0 has no entry of its own in the button arrays: it is finger 0, from mouse or
        // touch.
        const Touch* t = FindTouch(0);
        return t && t->phase == TouchPhase::Began;
    }
    return button > 0 && button < 3 && buttonsDown_[button];
}

bool Input::GetMouseButton(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        // Already true in the frame of the press, and false in the frame that shows the end.
        return t && !t->ended();
    }
    return button > 0 && button < 3 && buttonsHeld_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && t->ended();
    }
    // The range check comes first, so an unknown button reads as false without touching the array.
    return button > 0 && button < 3 && buttonsUp_[button];
}

}  // namespace bb
