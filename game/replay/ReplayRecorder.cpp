/*
 * Builds a ReplayRecording frame by frame while the game runs. StepStarting queues the scripted
 * steps that act on the world, FrameStarting moves that queue into the recording and appends the
 * frame, and InputRead then fills in that frame's input, so it has to come after FrameStarting.
 * Without a recording, these three do nothing.
 */
#include "game/replay/ReplayRecorder.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"

namespace game {

void ReplayRecorder::Begin(ReplayStart start) {
    recording_ = std::make_shared<ReplayRecording>(std::move(start));
    pendingSteps_.clear();
}

void ReplayRecorder::Resume(std::shared_ptr<ReplayRecording> recording) {
    recording_ = std::move(recording);
    pendingSteps_.clear();
}

void ReplayRecorder::Stop() {
    recording_.reset();
    pendingSteps_.clear();
}

void ReplayRecorder::FrameStarting(bb::Engine& engine, float realDelta) {
    if (!recording_) return;
    RecordedFrame frame;
    frame.realDelta = realDelta;
    frame.timeScale = engine.time().timeScale;
    // Stands until InputRead runs: the latest stored input, or 0 when none is stored yet.
    frame.input = recording_->inputs.empty() ? 0 : static_cast<uint32_t>(recording_->inputs.size() - 1);
    // Taken before the queue is appended, so it indexes this frame's first step: with 5 steps
    // stored and 2 queued it is 5, and the next frame gets 7.
    frame.steps = static_cast<uint32_t>(recording_->steps.size());
    for (bb::Json& step : pendingSteps_) recording_->steps.push_back(std::move(step));
    pendingSteps_.clear();
    recording_->frames.push_back(frame);
}

void ReplayRecorder::InputRead(const bb::InputFrame& input) {
    if (!recording_ || recording_->frames.empty()) return;
    recording_->frames.back().input = recording_->AddInput(input);
}

bool ReplayRecorder::ActsOnWorld(const std::string& kind) {
    static constexpr std::array<std::string_view, 19> kNot = {
        "frames", "seconds", "tap",  "drag",       "lift",         "key",          "hold",
        "release", "query",  "screenshot", "save", "save-scene", "rename-scene", "delete-scene",
        "export", "import",  "scene", "replay", "pick"};
    for (std::string_view k : kNot)
        if (k == kind) return false;
    return true;
}

void ReplayRecorder::StepStarting(const std::string& kind, const bb::Json& step) {
    if (recording_ && ActsOnWorld(kind)) pendingSteps_.push_back(step);
}

}  // namespace game
