#pragma once
// Rest of a figure that stands still out of sight. Its idle sway is what keeps a standing figure's
// bodies awake (every sway moves a balance target), so a figure that has stood still for a while
// where no camera sees it pauses its animator where it is, and a little later puts its bodies to
// sleep; its balances leave sleeping parts alone. The rest ends at the next step when a part moves
// (a contact, a drag, a hit or a blast wakes and pushes it), when the figure decides to walk,
// fight or hold something, when it is dragged, damaged or dies, or when it comes into view; the
// sway then goes on from where it stopped. Nothing of it shows: a resting figure is out of view.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bb {
class Component;
}

namespace game {

class Unit;

class FigureRest {
public:
    // Seconds of standing still before the sway pauses, and then before the bodies are put to sleep.
    static constexpr float kStillSeconds = 1.0f;
    static constexpr float kSleepSeconds = 0.5f;
    // A figure whose torso stays this close (metres) to where it was stands still (a figure on a
    // slope rocks a little, and the sway swings the free arms: neither counts).
    static constexpr float kStillDrift = 0.05f;
    // Half the size of the area around the torso that counts as the figure for being in view.
    static constexpr float kViewMargin = 2.5f;

    // One physics step of the figure (from its fixed update, before the balances turn). True
    // while it rests asleep: nothing of the figure moves, walks or changes its pose this step.
    bool Step(Unit& unit, float dt);
    // Ends the rest at once (bodies woken, sway on); nothing when the figure does not rest.
    void Wake(Unit& unit);
    bool resting() const { return resting_; }

    // Whether an enabled camera that draws `layer` shows some of the box of half size `margin`
    // around `center`. The views are read once a frame.
    static bool InView(bb::Vec2 center, float margin, int layer);

private:
    static bool MayRest(const Unit& unit);
    void Begin(Unit& unit);
    void PutToSleep(Unit& unit);
    // While the bodies sleep the parts' behaviours have nothing to do each frame: the engine passes
    // them over (SetHooksPaused) until the figure wakes or something touches it.
    void PauseParts(Unit& unit);
    void ResumeParts();

    float stillSeconds_ = 0;
    bb::Vec2 anchor_;       // where the torso stood when the still time began
    bool resting_ = false;
    bool asleep_ = false;   // the torso slept during the rest (so waking means it was touched)
    bool pausedAnimator_ = false;  // the rest switched the animator off
    bool partsPaused_ = false;
    std::vector<bb::Ref<bb::Component>> pausedParts_;  // what PauseParts paused
};

}  // namespace game
