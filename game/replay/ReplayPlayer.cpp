/*
 * Feeds a recording back into the game frame by frame. Begin waits in Loading, MapLoaded restores
 * the start state and moves to Playing, and from there FrameStarting picks the next recorded
 * frame, sets its timing and runs its scripted steps, after which InputRead supplies that frame's
 * input. Both rely on next_, the count of frames played, so FrameStarting has to come first in a
 * frame. Stepped play holds the world between requests by freezing the clock.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/replay/ReplayCheckpoint.h"

namespace game {

const char* ReplayStateName(ReplayState state) {
    switch (state) {
        case ReplayState::Idle: return "idle";
        case ReplayState::Loading: return "loading";
        case ReplayState::Playing: return "playing";
        case ReplayState::Leaving: return "leaving";
    }
    return "idle";
}

void ReplayPlayer::Begin(std::shared_ptr<ReplayRecording> recording, int speed) {
    recording_ = std::move(recording);
    state_ = ReplayState::Loading;
    speed_ = speed;
    next_ = 0;
    stepsAsked_ = 0;
    heldFrames_ = 0;
    nextLoad_ = 0;
    clockBeforeHold_.reset();
}

void ReplayPlayer::MapLoaded(bb::Engine& engine) {
    if (state_ != ReplayState::Loading || !recording_) return;
    ApplyReplayStart(engine, recording_->start);
    state_ = ReplayState::Playing;
}

// Requests left from stepped play are dropped, so they cannot run frames after a later return to
// it.
void ReplayPlayer::SetSpeed(int speed) {
    if (state_ == ReplayState::Leaving) return;
    speed_ = speed;
    stepsAsked_ = 0;
}

void ReplayPlayer::Leave() {
    if (state_ == ReplayState::Playing || state_ == ReplayState::Loading) state_ = ReplayState::Leaving;
}

int ReplayPlayer::framesPerScreenFrame() const {
    // Leaving and catching up ignore the chosen speed; stepped speed, 0, falls through to one
    // frame, which may be a held one.
    if (state_ == ReplayState::Leaving || catchingUp()) return kLeavingFrames;
    if (state_ == ReplayState::Playing && speed_ > 1) return speed_;
    return 1;
}

bool ReplayPlayer::FrameStarting(bb::Engine& engine, float& realDelta) {
    playingFrame_ = false;
    if (state_ == ReplayState::Loading) return true;  // the map is still loading: an ordinary frame
    if (state_ == ReplayState::Idle || !recording_) return false;
    if (next_ >= frameCount()) {
        // Played to the end: the world is where the live run left it, and it goes on from here.
        state_ = ReplayState::Idle;
        return false;
    }
    const bool play = state_ == ReplayState::Leaving || catchingUp() || speed_ != kStepped || stepsAsked_ > 0;
    if (!play) {
        // The world holds: nothing scaled moves, and the frame number is one no played frame
        // has, so nothing that keeps per-frame results mistakes this frame for a recorded one.
        bb::TimeState& t = engine.time();
        // Saved on the first held frame alone: on the following ones the clock already carries the
        // frozen values.
        if (!clockBeforeHold_) {
            clockBeforeHold_ = t;
            accumulatorBeforeHold_ = engine.fixedAccumulator();
        }
        t.timeScale = 0;
        // The count is not reset between holds, giving -1000001, -1000002 and so on without
        // repeats within a replay.
        t.frameCount = -1000000 - (++heldFrames_);
        return true;
    }
    if (stepsAsked_ > 0) --stepsAsked_;
    if (clockBeforeHold_) {
        // Taking the saved clock out also empties it, so the next hold saves afresh.
        engine.time() = *std::exchange(clockBeforeHold_, std::nullopt);
        engine.SetFixedAccumulator(accumulatorBeforeHold_);
    }
    // The count moves on before the steps run, so the frame being played is next_ - 1, as
    // InputRead reads it.
    const size_t index = static_cast<size_t>(next_++);
    const RecordedFrame& f = recording_->frames[index];
    engine.time().timeScale = f.timeScale;
    realDelta = f.realDelta;
    playingFrame_ = true;
    const auto [first, end] = recording_->StepsOf(index);
    for (size_t i = first; i < end && runStep; ++i) {
        try {
            // A step that throws is logged and the remaining steps of the frame still run.
            runStep(recording_->steps[i]);
        } catch (const std::exception& e) {
            bb::LogWarning(std::string("replay: a recorded step failed again: ") + e.what());
        }
    }
    return true;
}

void ReplayPlayer::InputRead(bb::InputFrame& input) const {
    if (playingFrame_ && recording_) {
        const RecordedFrame& f = recording_->frames[static_cast<size_t>(next_ - 1)];
        // An input index outside the list gives empty input instead of a read past the end.
        input = f.input < recording_->inputs.size() ? recording_->inputs[f.input] : bb::InputFrame{};
    } else {
        input = bb::InputFrame{};
    }
}

}  // namespace game
