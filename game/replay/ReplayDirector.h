#pragma once
// The game's replays: records the sandbox while it is played and plays the recording back when
// asked. It sits on an object of the start-up scene that lives as long as the game, and hands the
// engine's frame hooks (the start of a frame, the input read, a scene loaded) to the recorder or,
// during a replay, to the player.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"

namespace game {

class ReplayDirector : public bb::Component {
    BB_COMPONENT(ReplayDirector)
public:
    static void Reflect(bb::TypeBuilder<ReplayDirector>& t) { t.Base<bb::Component>(); }
    static ReplayDirector* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Replays what was recorded since the sandbox map was entered, at this speed (1, 2 or
    // ReplayPlayer::kStepped). Returns "" or why it cannot (nothing recorded, not in the sandbox).
    std::string StartReplay(int speed);
    // Controls while a replay runs (no effect otherwise).
    void SetSpeed(int speed);
    void StepFrame();
    void Leave();
    // A scripted step is about to run (kept in the recording when it acts on the world).
    void StepStarting(const std::string& kind, const bb::Json& step) {
        if (!replaying() && recordingEnabled) recorder_.StepStarting(kind, step);
    }

    bool replaying() const { return player_.state() != ReplayState::Idle; }
    const ReplayPlayer& player() const { return player_; }
    const ReplayRecorder& recorder() const { return recorder_; }
    // Recording can be switched off (to measure what it costs); on again, it starts with the next
    // map entered.
    void SetRecording(bool on) {
        recordingEnabled = on;
        if (!on) recorder_.Stop();
    }
    bool recordingEnabled = true;
    // True while a frame of the replay runs: clicks then come from the recorded input.
    bool insideReplayFrame() const { return insideFrame_; }
    // The end of every frame: a replay whose last frame has just run is over here, so the world
    // is exactly the live run's when the game takes over again.
    void FrameEnded();

private:
    void FrameStarting(float& realDelta);
    bool InputRead(bb::InputFrame& input);
    void SceneLoaded(const std::string& name);
    void ReplayOver();

    ReplayRecorder recorder_;
    ReplayPlayer player_;
    int sceneListener_ = 0;
    bool insideFrame_ = false;
    std::unique_ptr<bb::EngineSystem> frameEnd_;
};

void RegisterReplayTypes();

}  // namespace game
