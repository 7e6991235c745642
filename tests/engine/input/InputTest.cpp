/*
 * Feeds touches, mouse, finger and key events into an Input and checks what a game polling it once
 * per frame would see. Events wait in the Input until BeginFrame turns them into that frame's
 * state, and one frame shows at most one step of a press, so a quick tap is spread over several.
 * Positions come out in pixels with y counting up from the bottom, while SDL events count down
 * from the top. The last test puts the Input into an Engine and polls it from a component.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace bb {
namespace {

// Coordinates are in window units from the top left, as SDL sends them. The which field tells a
// real mouse from the mouse events SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sets repeat to a non-zero value on the key-down events that a held key keeps sending.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    // Stands in for the engine's frame: queued input becomes visible only through this call.
    void Frame() { input.BeginFrame(); }
    // For tests that expect exactly one touch. A wrong count is reported but does not stop the
    // test. Call it again after each Frame instead of keeping the reference.
    const Touch& Only() {
        EXPECT_EQ(input.touchCount(), 1);
        return input.GetTouch(0);
    }
    Input input;
};

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEndedThenNothing) {
    input.BeginTouch({100, 50});
    input.EndTouch({100, 50});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // The finger is already up, but its end is held back a frame; otherwise a game that polls
    // would miss the tap.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, DragReportsMovementPerFrameAndKeepsItsStart) {
    input.BeginTouch({10, 10});
    input.MoveTouch({20, 10});  // waits: the start stays visible for its frame
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, (Vec2{10, 10}));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    // The move that waited is delivered now, measured from the start position: 20 - 10 = 10.
    EXPECT_EQ(Only().deltaPosition, (Vec2{10, 0}));
    input.MoveTouch({25, 12});
    input.MoveTouch({30, 20});
    Frame();
    // Measured from the position of the last frame: (20,10) to (30,20), passing through (25,12).
    EXPECT_EQ(Only().deltaPosition, (Vec2{10, 10}));  // moves between frames add up
    EXPECT_EQ(Only().position, (Vec2{30, 20}));
    EXPECT_EQ(Only().startPosition(), (Vec2{10, 10}));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    EXPECT_EQ(Only().deltaPosition, (Vec2{}));
    input.EndTouch({40, 20});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    // The lift carries its own position, and the way from 30 to 40 still counts as movement in the
    // ending frame.
    EXPECT_EQ(Only().deltaPosition, (Vec2{10, 0}));
    EXPECT_EQ(input.mousePosition(), (Vec2{40, 20}));
}

TEST_F(InputTest, NewTouchOnAnIdStillShowingItsEndWaitsAFrame) {
    input.BeginTouch({1, 1});
    Frame();
    input.EndTouch({1, 1});
    // Both calls use the default id. Starting at once would hide the end of the first touch from
    // the game.
    input.BeginTouch({5, 5});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, (Vec2{5, 5}));
}

TEST_F(InputTest, CancelAndStrayEventsAreHandled) {
    input.MoveTouch({3, 3}, 4);  // no such touch: dropped
    input.EndTouch({3, 3}, 4);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    input.BeginTouch({1, 1}, 2);
    Frame();
    input.CancelTouch(2);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    // A canceled touch counts as ended too, so code that only asks ended() also lets go of it.
    EXPECT_TRUE(Only().ended());
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TwoFingersPinchApart) {
    input.BeginTouch({100, 100}, 0);
    input.BeginTouch({200, 100}, 1);
    Frame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pinchDelta(), 0);  // nothing moved yet
    input.MoveTouch({90, 100}, 0);
    input.MoveTouch({230, 100}, 1);
    Frame();
    // The gap between the fingers grew from 100 to 230 - 90 = 140.
    EXPECT_FLOAT_EQ(input.pinchDelta(), 40);
    Frame();
    EXPECT_EQ(input.pinchDelta(), 0);
    input.MoveTouch({120, 100}, 0);
    Frame();
    // Moving one finger is enough: the gap is now 230 - 120 = 110, which is 30 less than 140.
    EXPECT_FLOAT_EQ(input.pinchDelta(), -30);
}

TEST_F(InputTest, MouseIsThePrimaryTouchAndFingersTakeTheNextIds) {
    Screen::SetSize(1000, 500);
    input.SetPixelsPerWindowUnit(2);  // window units are two pixels
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    // Touch screens also send made-up mouse events; those must not make a second pointer.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 250, 125, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // The mouse at (10,20) is at pixel (20,40) from the top, and 500 - 40 = 460. The finger below
    // is half of 1000 and half of 500.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{20, 460}));  // y counts up from the bottom
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{500, 250}));
    input.HandleEvent(MouseMotion(15, 20));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    Frame();
    // Five window units are ten pixels. The finger's 0.1 is a fraction of the 1000 pixel width, so
    // it is not doubled.
    EXPECT_EQ(input.FindTouch(0)->deltaPosition, (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(input.FindTouch(1)->deltaPosition.x, 100);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 15, 20));
    input.HandleEvent(Finger(SDL_FINGERUP, 77, 0.6f, 0.5f));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.FindTouch(1)->ended());
    // Once the mouse lets go, a finger may become the primary touch.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    Frame();
    Frame();
    EXPECT_EQ(Only().fingerId, 0);
    // The screen size is set through a static call and would stay at 1000 by 500 for later tests.
    Screen::SetSize(1280, 720);
    input.SetPixelsPerWindowUnit(1);
}

TEST_F(InputTest, HoverMovesThePointerWithoutATouch) {
    Screen::SetSize(1280, 720);
    input.HandleEvent(MouseMotion(30, 40));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    // The height of 720 less 40 gives 680. The pointer follows the mouse even with no button held.
    EXPECT_EQ(input.mousePosition(), (Vec2{30, 680}));
}

TEST_F(InputTest, OtherMouseButtonsAndTheWheel) {
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT));
    input.Scroll(1);
    input.Scroll(0.5f);
    Frame();
    // The right button is number 1. Its press and release came before the same frame, so they are
    // split over two frames as for a tap, but they make no touch.
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_EQ(input.touchCount(), 0);
    // Wheel steps between frames add up, 1 + 0.5, and the next frame starts again from zero.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1.5f);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.mouseScrollDelta(), 0);
}

TEST_F(InputTest, KeyPressIsDownThenUpAndRepeatsAreOnePress) {
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(SDLK_a));
    EXPECT_TRUE(input.GetKey(SDLK_a));
    Frame();
    // The repeated key-down was dropped. Had it been queued as a second press, GetKeyDown would be
    // true again here.
    EXPECT_FALSE(input.GetKeyDown(SDLK_a));
    EXPECT_TRUE(input.GetKey(SDLK_a));
    input.HandleEvent(Key(SDL_KEYUP, SDLK_a));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(SDLK_a));
    EXPECT_FALSE(input.GetKey(SDLK_a));

    // Each KeyPress is a down and an up, so two of them need four changes: down, up, then down
    // again in the three frames checked here.
    input.KeyPress(SDLK_b);
    input.KeyPress(SDLK_b);  // a second press waits for the first to end
    Frame();
    EXPECT_TRUE(input.GetKeyDown(SDLK_b));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(SDLK_b));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(SDLK_b));
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
    input.KeyDown(SDLK_LCTRL);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The key-up goes to another window once focus is lost, so without this release the key would
    // seem held for good.
    input.HandleEvent(e);
    Frame();
    EXPECT_FALSE(input.GetKey(SDLK_LCTRL));
}

TEST_F(InputTest, QuitEventRequestsQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(input.quitRequested());
    input.HandleEvent(e);
    // Set as soon as the event is handled, without waiting for a frame.
    EXPECT_TRUE(input.quitRequested());
}

// A replay shows recorded frames: the game sees them, while the player's own touch goes on
// underneath and is there again, in its right phase, once the frames are no longer replaced.
TEST_F(InputTest, AReplacedFrameIsWhatTheGameSeesAndThePlayersInputGoesOnUnderneath) {
    InputFrame recorded;
    recorded.touches.push_back({3, TouchPhase::Began, {10, 20}, {10, 20}, {}});
    recorded.keysDown = {SDLK_a};
    std::vector<Vec2> playerSaw;
    bool replace = true;
    // Called in each frame with what the player did, before the game sees it. Overwriting the
    // frame and returning true swaps it, while false lets the player's own through. The lambda
    // holds references to locals, so no frame may run after this test's body ends.
    input.frameRead = [&](InputFrame& frame) {
        for (const Touch& t : frame.touches) playerSaw.push_back(t.position);
        if (replace) frame = recorded;
        return replace;
    };
    input.BeginTouch({100, 50});
    Frame();
    EXPECT_EQ(Only().fingerId, 3);
    EXPECT_EQ(Only().position, (Vec2{10, 20}));
    EXPECT_TRUE(input.GetKeyDown(SDLK_a));
    EXPECT_EQ(input.frameState(), recorded);
    input.MoveTouch({130, 50});
    Frame();
    EXPECT_EQ(Only().position, (Vec2{10, 20})) << "still the recorded frame";
    ASSERT_EQ(playerSaw.size(), 2u);
    EXPECT_EQ(playerSaw[1], (Vec2{130, 50})) << "the hook sees the player's touch move on";
    replace = false;
    // The touch began and moved under replaced frames only, so the game meets it for the first
    // time in its Ended phase.
    input.EndTouch({140, 50});
    Frame();
    EXPECT_EQ(Only().fingerId, 0);
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().startPosition(), (Vec2{100, 50})) << "the player's own touch, from where it began";
    // The key was held only in the recorded frame and must not stay down once the player's input
    // is back.
    EXPECT_FALSE(input.GetKey(SDLK_a));
}

TEST(ShortcutTest, KeysMapToTheirActions) {
    using S = std::optional<Shortcut>;
    // Each row holds a key, its modifiers, whether a text field has the typing, and the action
    // expected, with nullopt for none.
    const std::tuple<SDL_Keycode, Uint16, bool, S> cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, false, Shortcut::Back},
        {SDLK_AC_BACK, KMOD_NONE, false, Shortcut::Back},
        {SDLK_ESCAPE, KMOD_NONE, true, Shortcut::Back},  // leaves a text field too
        {SDLK_p, KMOD_NONE, false, Shortcut::Pause},
        {SDLK_p, KMOD_NONE, true, std::nullopt},  // typed into a text field
        {SDLK_s, KMOD_NONE, false, Shortcut::SlowMotion},
        {SDLK_z, KMOD_NONE, false, Shortcut::Undo},
        {SDLK_z, KMOD_LCTRL, false, Shortcut::Undo},
        {SDLK_z, KMOD_RCTRL, true, std::nullopt},
        {SDLK_c, KMOD_NONE, false, Shortcut::Clear},
        {SDLK_c, KMOD_LCTRL, false, std::nullopt},  // copy, not clear
        {SDLK_F11, KMOD_NONE, false, Shortcut::Fullscreen},
        {SDLK_RETURN, KMOD_LALT, false, Shortcut::Fullscreen},
        {SDLK_RETURN, KMOD_NONE, false, std::nullopt},
        {SDLK_F12, KMOD_NONE, true, Shortcut::Screenshot},
        {SDLK_F3, KMOD_NONE, false, Shortcut::FrameRate},
        {SDLK_q, KMOD_NONE, false, std::nullopt},
    };
    for (const auto& [key, mods, typing, expected] : cases)
        EXPECT_EQ(ShortcutForKey(key, mods, typing), expected) << SDL_GetKeyName(key) << " mods " << mods;
    // Each action's name must parse back to the same action. The cast needs the enum values to run
    // from 0 without gaps.
    for (int i = 0; i < kShortcutCount; ++i)
        EXPECT_EQ(ParseShortcut(ShortcutName(static_cast<Shortcut>(i))), static_cast<Shortcut>(i));
}

TEST_F(InputTest, ShortcutsLastOneFrameAndRespectTyping) {
    input.KeyPress(SDLK_p);
    Frame();
    EXPECT_TRUE(input.GetShortcut(Shortcut::Pause));
    Frame();
    // The shortcut follows the frame of the press and does not last while the key is held or
    // released.
    EXPECT_FALSE(input.GetShortcut(Shortcut::Pause));
    input.SetTypingText(true);
    input.KeyPress(SDLK_p);
    Frame();
    EXPECT_FALSE(input.GetShortcut(Shortcut::Pause));
    EXPECT_TRUE(input.GetKeyDown(SDLK_p));  // the key itself is still seen
}

// What a component sees in Update when the input is a system of the engine.
class PointerProbe : public Component {
public:
    // Notes the frame number of each press and release, so the test can check both the timing and
    // that each was seen once.
    void Update() override {
        Input* in = Input::Current();
        if (in->GetMouseButtonDown(0)) downFrames.push_back(Time::frameCount());
        if (in->GetMouseButtonUp(0)) upFrames.push_back(Time::frameCount());
    }
    std::vector<long> downFrames, upFrames;
};

TEST(InputInEngineTest, ComponentsSeeInjectedTouchesInTheFollowingFrames) {
    Engine engine;
    Input input;
    engine.AddSystem(&input);
    auto* probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    engine.Frame(1 / 60.0f);
    input.BeginTouch({1, 1});
    input.EndTouch({1, 1});
    // The first frame above was number 1, so the tap shows as down in 2 and up in 3. Frame 4 would
    // reveal a press or release reported twice.
    engine.RunFrames(3);
    EXPECT_EQ(probe->downFrames, (std::vector<long>{2}));
    EXPECT_EQ(probe->upFrames, (std::vector<long>{3}));
    EXPECT_EQ(Input::Current(), &input);
}

}  // namespace
}  // namespace bb
