/*
 * Switches the engine's frame hooks between a recorder and a player that share one recording.
 * Awake installs the hooks; from then on a frame's start and its input go to the player while its
 * state is not Idle, and otherwise to the recorder if recording is on. StartReplay stops the
 * recorder, readies the player and asks for the map again, and the loaded map sets the player
 * going. When the recording has run out, ReplayOver closes the controls and lets the recorder
 * carry on. OnDestroy takes the hooks out again.
 */
#include "game/replay/ReplayDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/replay/ReplayCheckpoint.h"
#include "game/replay/ReplayControls.h"
#include "game/scenes/SceneActions.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupManager.h"
#include "game/screens/PopupPause.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {

bb::Ref<ReplayDirector> instance;

// Tells the director when a frame is over (clicks after it are the player's or a script's).
class FrameEnd final : public bb::EngineSystem {
public:
    // Holds a plain reference, so the system has to leave the engine before the director goes;
    // OnDestroy sees to that.
    explicit FrameEnd(ReplayDirector& director) : director_(director) {}
    void EndFrame() override { director_.FrameEnded(); }

private:
    ReplayDirector& director_;
};

}  // namespace

ReplayDirector* ReplayDirector::Instance() {
    ReplayDirector* d = instance.Get();
    return d && !d->IsDestroying() ? d : nullptr;
}

void ReplayDirector::Awake() {
    if (Instance() && Instance() != this) {
        bb::Destroy(this);
        return;
    }
    instance = this;
    bb::Engine* engine = bb::Engine::Current();
    bb::Input* input = bb::Input::Current();
    if (!engine || !input) return;
    engine->DontDestroyOnLoad(gameObject());
    // These hooks capture this without owning it, which is why OnDestroy must clear them.
    engine->frameStarting = [this](float& realDelta) { FrameStarting(realDelta); };
    input->frameRead = [this](bb::InputFrame& frame) { return InputRead(frame); };
    sceneListener_ = engine->sceneLoaded.AddListener([this](const std::string& name) { SceneLoaded(name); });
    frameEnd_ = std::make_unique<FrameEnd>(*this);
    engine->AddSystem(frameEnd_.get());
    worldForLoad = [](const std::string&) -> std::optional<bb::Json> {
        ReplayDirector* d = Instance();
        return d ? d->player_.WorldForLoad() : std::nullopt;
    };
    // Worlds loaded during a replay come from the recording already, so they are not recorded a
    // second time.
    worldLoaded = [](const bb::Json& world) {
        if (ReplayDirector* d = Instance(); d && !d->replaying() && d->recordingEnabled) d->recorder_.WorldLoaded(world);
    };
    PopupPause::StartReplay = [] {
        if (ReplayDirector* d = Instance()) return d->StartReplay(1);
        return std::string("replays are not available");
    };
}

void ReplayDirector::OnDestroy() {
    // A surplus director that Awake destroyed stops here, so it cannot strip the hooks of the one
    // in use.
    if (instance.Get() != this) return;
    instance.Reset();
    PopupPause::StartReplay = nullptr;
    worldForLoad = nullptr;
    worldLoaded = nullptr;
    if (bb::Engine* engine = bb::Engine::Current()) {
        engine->frameStarting = nullptr;
        engine->framesPerScreenFrame = 1;
        engine->sceneLoaded.RemoveListener(sceneListener_);
        if (frameEnd_) engine->RemoveSystem(frameEnd_.get());
    }
    if (bb::Input* input = bb::Input::Current()) input->frameRead = nullptr;
}

void ReplayDirector::FrameEnded() {
    insideFrame_ = false;
    if (player_.playedToEnd()) {
        player_.Finish();
        ReplayOver();
    }
}

void ReplayDirector::SceneLoaded(const std::string& name) {
    bb::Engine* engine = bb::Engine::Current();
    if (!engine) return;
    // In this state the map is the one StartReplay asked for: the recorded start state goes in and
    // no new recording begins.
    if (player_.state() == ReplayState::Loading) {
        player_.MapLoaded(*engine);
        return;
    }
    // A recording starts whenever the sandbox opens a map; anything else ends it.
    GUIManager* gui = GUIManager::Instance();
    const bool sandbox = BattleManager::Instance() && gui && gui->CurrentScreen() == kScreenMain;
    if (sandbox && recordingEnabled)
        recorder_.Begin(TakeReplayStart(*engine, name));
    else
        recorder_.Stop();
}

void ReplayDirector::FrameStarting(float& realDelta) {
    bb::Engine* engine = bb::Engine::Current();
    if (!engine) return;
    if (player_.state() != ReplayState::Idle) {
        if (player_.FrameStarting(*engine, realDelta)) {
            insideFrame_ = true;
            engine->framesPerScreenFrame = player_.framesPerScreenFrame();
            if (ReplayControls* controls = ReplayControls::Instance()) controls->Show(player_);
            return;
        }
        // The player had nothing left to play, so this frame already belongs to the live run and
        // falls through to the recorder.
        ReplayOver();
    }
    if (recordingEnabled) recorder_.FrameStarting(*engine, realDelta);
}

bool ReplayDirector::InputRead(bb::InputFrame& input) {
    if (player_.state() == ReplayState::Idle) {
        if (recordingEnabled) recorder_.InputRead(input);
        return false;
    }
    // The player's own touches only work the replay's controls.
    if (ReplayControls* controls = ReplayControls::Instance()) controls->HandleTouches(input);
    player_.InputRead(input);
    return true;
}

std::string ReplayDirector::StartReplay(int speed) {
    if (replaying()) return "a replay is running";
    std::shared_ptr<ReplayRecording> recording = recorder_.current();
    GUIManager* gui = GUIManager::Instance();
    if (!recording || recording->frames.empty() || !gui) return "nothing has been recorded in the sandbox yet";
    bb::Engine* engine = bb::Engine::Current();
    if (!engine || engine->activeSceneName() != recording->start.map) return "the replay belongs to another map";
    // All checks are done by now, so a refusal changes nothing. The player must be in Loading
    // before the map arrives, or SceneLoaded would take it for a fresh entry and start a new
    // recording.
    recorder_.Stop();
    if (PopupManager* popups = PopupManager::Existing()) popups->CloseAll();
    player_.Begin(recording, speed);
    gui->GotoBattle(recording->start.map);
    ReplayControls::Open(player_);
    return "";
}

void ReplayDirector::SetSpeed(int speed) {
    if (replaying()) player_.SetSpeed(speed);
}

void ReplayDirector::StepFrame() {
    if (!replaying()) return;
    // SetSpeed clears the steps asked for, so the change to stepped has to come before Step, or
    // the step would be lost.
    if (player_.speed() != ReplayPlayer::kStepped) player_.SetSpeed(ReplayPlayer::kStepped);
    player_.Step();
}

void ReplayDirector::Leave() {
    if (replaying()) player_.Leave();
}

// Runs from FrameEnded or, if the player reports the end at the start of a frame, from
// FrameStarting. The player keeps its recording after going idle, so it can still be handed back
// here.
void ReplayDirector::ReplayOver() {
    if (bb::Engine* engine = bb::Engine::Current()) engine->framesPerScreenFrame = 1;
    ReplayControls::Close();
    // The world is the live run's again: recording carries on in the same recording.
    if (recordingEnabled && player_.recording()) recorder_.Resume(player_.recording());
}

void RegisterReplayTypes() {
    bb::TypeRegistry::Register<ReplayDirector>();
    bb::TypeRegistry::Register<ReplayControls>();
}

}  // namespace game
