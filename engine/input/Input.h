#pragma once
// Touches, pointer, wheel, pinch and keyboard, read once per frame (step 1 of the frame order).
//
// Everything that happens between two frames is queued — SDL events in the window, or injected
// touches and keys from the headless driver and tests — and applied at BeginFrame. A touch shows
// every phase for at least one frame: a touch that begins and ends before the next frame is seen
// as Began in one frame and Ended in the next. The mouse's left button is the primary touch
// (finger 0); extra fingers of a touch screen take the lowest free ids. Positions are output
// pixels with the origin at the bottom-left corner and y up, the screen points of Camera.
#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Shortcut.h"
#include "engine/input/Touch.h"

namespace bb {

// Everything the game can read from Input in one frame.
struct InputFrame {
    std::vector<Touch> touches;
    Vec2 pointer;
    float wheel = 0;
    float pinch = 0;
    std::set<SDL_Keycode> keysHeld, keysDown, keysUp;
    std::array<bool, 3> buttonsHeld{}, buttonsDown{}, buttonsUp{};
    std::array<bool, kShortcutCount> shortcuts{};
    bool operator==(const InputFrame&) const = default;
};

class Input final : public EngineSystem {
public:
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The input of the running game (the most recently created one still alive), or nullptr.
    static Input* Current();

    // When on, BeginFrame drains SDL's event queue (the window loop). Off by default.
    void SetPollEvents(bool poll) { pollEvents_ = poll; }
    bool pollingEvents() const { return pollEvents_; }
    // Factor from window coordinates to output pixels (above 1 on high-density screens). The
    // output size itself is Screen's.
    void SetPixelsPerWindowUnit(float factor) { pixelsPerWindowUnit_ = factor > 0 ? factor : 1; }

    void BeginFrame() override;

    // Called once a frame's input is read, before anything uses it. A recorder looks at the
    // frame; a replay writes the recorded frame over it and returns true: the game then sees
    // that frame, and the player's own input is put back before the next frame is read.
    std::function<bool(InputFrame& frame)> frameRead;
    InputFrame frameState() const;

    // A file dropped on the window (its path), raised as the event arrives (droppedFiles() has it
    // from the next frame).
    static inline Event<const std::string&> fileDropped;

    // Feeding. Everything is queued until the next BeginFrame.
    void HandleEvent(const SDL_Event& event);
    void BeginTouch(Vec2 screen, int fingerId = 0);
    void MoveTouch(Vec2 screen, int fingerId = 0);
    void EndTouch(Vec2 screen, int fingerId = 0);
    void CancelTouch(int fingerId = 0);
    void KeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    void KeyUp(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    void KeyPress(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);  // down now, up a frame later
    void Scroll(float wheelY);
    void MovePointer(Vec2 screen);  // hover without a button held

    // Touches of this frame, ordered by finger id.
    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const Touch* FindTouch(int fingerId) const;

    // The primary pointer (button 0: mouse left button or finger 0); buttons 1 and 2 are the
    // mouse's right and middle buttons. Down and Up are true in the frame of the change only.
    bool GetMouseButtonDown(int button = 0) const;
    bool GetMouseButton(int button = 0) const;
    bool GetMouseButtonUp(int button = 0) const;
    Vec2 mousePosition() const { return pointer_; }
    // Wheel steps of this frame (positive away from the user: zoom in).
    float mouseScrollDelta() const { return wheel_; }
    // Change of the distance between the first two fingers this frame, in pixels (positive: apart).
    float pinchDelta() const { return pinch_; }

    // Keyboard by SDL keycode.
    bool GetKeyDown(SDL_Keycode key) const { return keysDown_.count(key) > 0; }
    bool GetKey(SDL_Keycode key) const { return keysHeld_.count(key) > 0; }
    bool GetKeyUp(SDL_Keycode key) const { return keysUp_.count(key) > 0; }
    // A named action was triggered by a key press this frame.
    bool GetShortcut(Shortcut shortcut) const { return shortcuts_[static_cast<int>(shortcut)]; }
    // While a text field has the keyboard, letters do not trigger actions.
    void SetTypingText(bool typing) { typingText_ = typing; }
    bool typingText() const { return typingText_; }

    // Files dropped onto the window that reached this frame, as the system named them.
    const std::vector<std::string>& droppedFiles() const { return dropped_; }
    // A file dropped onto the window (it shows in droppedFiles() from the next frame).
    void DropFile(std::string path) { droppedPending_.push_back(std::move(path)); }

    // The window was closed or the game asked to stop.
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Every SDL event drained by BeginFrame, for systems that need more than input (window size,
    // typed text).
    Event<const SDL_Event&> sdlEvent;

private:
    enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp, Wheel, Button, Hover };
    struct Pending {
        Kind kind;
        int id = 0;  // finger id, keycode or mouse button
        Vec2 position;
        float value = 0;  // wheel steps; 1/0 for a button's down/up
        Uint16 modifiers = 0;
    };

    void Enqueue(Pending p) { queue_.push_back(p); }
    void SetFrameState(const InputFrame& frame);
    std::optional<InputFrame> playerFrame_;  // the player's own input while a replay shows another
    void AdvanceFrame();
    void ApplyQueue();
    bool Apply(const Pending& p);  // false: must wait for the next frame
    bool ApplyTouch(const Pending& p);
    bool ApplyKey(const Pending& p);
    bool ApplyButton(const Pending& p);
    static int64_t SourceOf(const Pending& p);
    void MeasurePinch();
    Touch* Find(int fingerId);
    int FreeFingerId() const;
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    Vec2 FingerToPixels(float x, float y) const;
    Vec2 WindowToPixels(int x, int y) const;

    std::vector<std::string> droppedPending_, dropped_;
    bool pollEvents_ = false;
    float pixelsPerWindowUnit_ = 1;
    std::deque<Pending> queue_;
    std::vector<Touch> touches_;
    std::map<SDL_FingerID, int> fingers_;  // touch-screen finger -> our finger id
    int mouseFinger_ = -1;                 // finger id the left mouse button holds, or -1
    std::set<int> busyFingers_;            // ids from a queued begin until the queued end
    Vec2 pointer_;
    float wheel_ = 0;
    float pinch_ = 0;
    std::set<SDL_Keycode> keysHeld_, keysDown_, keysUp_;
    std::array<bool, 3> buttonsHeld_{}, buttonsDown_{}, buttonsUp_{};
    std::array<bool, kShortcutCount> shortcuts_{};
    bool typingText_ = false;
    bool quit_ = false;
    Input* previous_ = nullptr;
};

}  // namespace bb
