#pragma once
// Records the sandbox as it is played: from the moment a map has loaded, every frame's real length,
// time scale and input, and the scripted steps that act on the world. The cost in play is 16 bytes
// a frame and, when the input changed, a copy of the input.
#include <memory>
#include <string>

#include "game/replay/ReplayRecording.h"

namespace bb {
class Engine;
}

namespace game {

class ReplayRecorder {
public:
    // A new recording starting from this state (the old one is dropped).
    void Begin(ReplayStart start);
    // Carries on recording into an existing one (after a replay that ended where it did).
    void Resume(std::shared_ptr<ReplayRecording> recording);
    void Stop();
    bool recording() const { return recording_ != nullptr; }
    std::shared_ptr<ReplayRecording> current() const { return recording_; }

    void FrameStarting(bb::Engine& engine, float realDelta);
    void InputRead(const bb::InputFrame& input);
    // A scripted step is about to run: kept with the next frame when it acts on the world.
    void StepStarting(const std::string& kind, const bb::Json& step);
    void WorldLoaded(const bb::Json& world) {
        if (recording_) recording_->loadedWorlds.push_back(world);
    }
    // Steps that were about to be kept are forgotten (the step that starts a replay).
    void DropPendingSteps() { pendingSteps_.clear(); }

    // Steps that only feed input (recorded as input), run frames, look, or touch files.
    static bool ActsOnWorld(const std::string& kind);

private:
    std::shared_ptr<ReplayRecording> recording_;
    std::vector<bb::Json> pendingSteps_;
};

}  // namespace game
