#pragma once
// Plays a recording back: once the map has loaded again and the start state is back, each frame
// of the game is the recorded one (its length and time scale, its input, the scripted steps
// before it) while the player's own input is ignored. At 1x one recorded frame runs per frame of the screen, at 2x
// two; stepped, a frame runs only when asked and the world holds still in between. Leaving runs
// the rest at once, not drawn, so the game is back where the live run was.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/replay/ReplayRecording.h"

namespace bb {
class Engine;
}

namespace game {

enum class ReplayState { Idle, Loading, Playing, Leaving };
const char* ReplayStateName(ReplayState state);

class ReplayPlayer {
public:
    static constexpr int kStepped = 0;       // speed: a frame per Step()
    static constexpr int kLeavingFrames = 60;  // frames run per frame of the screen when leaving
    // A replay shows the last of the recording: what comes before runs first at once, not drawn
    // (as when leaving), so a long session still replays in a few minutes.
    static inline int shownFrames = 3 * 60 * 60;

    // Runs a scripted step again without its frames (set by the driver; none in the window).
    static inline std::function<void(const bb::Json& step)> runStep;

    // Starts: the map loads again (the game must load it in this frame).
    void Begin(std::shared_ptr<ReplayRecording> recording, int speed);
    // The map is back: the start state is put back and the first frame comes next.
    void MapLoaded(bb::Engine& engine);
    void SetSpeed(int speed);
    void Step() { ++stepsAsked_; }
    void Leave();
    // Every recorded frame has run; Finish() hands the game back.
    bool playedToEnd() const {
        return (state_ == ReplayState::Playing || state_ == ReplayState::Leaving) && next_ >= frameCount();
    }
    void Finish() { state_ = ReplayState::Idle; }

    ReplayState state() const { return state_; }
    // Running the part of the recording before the shown one.
    bool catchingUp() const { return state_ == ReplayState::Playing && next_ < frameCount() - shownFrames; }
    int speed() const { return speed_; }
    int frame() const { return next_; }  // recorded frames played
    int frameCount() const { return recording_ ? static_cast<int>(recording_->frames.size()) : 0; }
    const std::shared_ptr<ReplayRecording>& recording() const { return recording_; }
    // Frames of the game to run in this frame of the screen, and whether to draw all of them.
    int framesPerScreenFrame() const;

    // The frame hooks. FrameStarting returns false when the replay is over (the recording has
    // played to its end before this frame): the game is then its own again.
    bool FrameStarting(bb::Engine& engine, float& realDelta);
    // The input this frame shows (the recorded one, or none while the world holds).
    void InputRead(bb::InputFrame& input) const;
    bool playingFrame() const { return playingFrame_; }
    // The next world the recording loaded from a saved scene, for the load being replayed.
    std::optional<bb::Json> WorldForLoad() {
        if (state_ == ReplayState::Idle || !recording_ || nextLoad_ >= recording_->loadedWorlds.size())
            return std::nullopt;
        return recording_->loadedWorlds[nextLoad_++];
    }

private:
    std::shared_ptr<ReplayRecording> recording_;
    ReplayState state_ = ReplayState::Idle;
    int speed_ = 1;
    int next_ = 0;
    int stepsAsked_ = 0;
    bool playingFrame_ = false;
    long heldFrames_ = 0;
    size_t nextLoad_ = 0;
    // The clock before the world began to hold, put back before the next played frame.
    std::optional<bb::TimeState> clockBeforeHold_;
    double accumulatorBeforeHold_ = 0;
};

}  // namespace game
