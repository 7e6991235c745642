#pragma once
// The running game without its game code: the engine with input, physics, rendering, audio,
// haptics and the key-value store, the scene loader and the window loop. The game binary runs one;
// the headless driver and the scenario tests run one per script.
//
// Systems run in this order each frame: input (BeginFrame), the interface's event routing, physics
// (fixed steps), rendering (the world, then the interface on top). The store is bound to Prefs
// while the host lives.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"

namespace bb {

class EventSystem;
class PhysicsWorld;
class RenderDevice;
class RenderSystem;
class UiRenderer;

struct HostOptions {
    bool headless = false;           // offscreen video, software renderer, dummy audio
    std::filesystem::path dataDir;   // where the store lives; empty: the per-user folder
    bool memoryStore = false;        // keep the store in memory only (tests)
    int width = 1280, height = 720;  // window or headless frame size
    bool fullscreen = false;
    bool sound = true;  // false: no audio device at all (plays are still logged)
};

class GameHost {
public:
    // A ready host, or nothing with the reason in *error (no window, a damaged store, ...).
    static std::unique_ptr<GameHost> Open(const HostOptions& options, std::string* error);
    ~GameHost();  // writes the store
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    static constexpr float kScriptFrame = 1.0f / 60.0f;

    const HostOptions& options() const { return options_; }
    Engine& engine() { return *engine_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    Haptics& haptics() { return *haptics_; }
    PhysicsWorld& physics() { return *physics_; }
    RenderDevice& device() { return *device_; }
    RenderSystem& renderer() { return *renderer_; }
    EventSystem& events() { return *events_; }
    KeyValueStore& store() { return *store_; }

    // One frame of kScriptFrame seconds (scripts and tests), or of the given real length.
    void StepFrame() { Frame(kScriptFrame); }
    void Frame(float realDelta);
    // Runs the window until the player closes it or a stop signal arrives; handles fullscreen,
    // screenshot and frame-rate keys.
    void RunWindowLoop();

    // Saves the current frame as a PNG; false (logged) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Frames per second measured over the last half second of the window loop.
    float frameRate() const { return frameRate_; }
    bool showFrameRate() const { return showFrameRate_; }

    // Writes the store now, after any background write; false (logged) when it cannot.
    bool FlushStore();
    // The store is also written when the window loses the focus (in the background) and when the
    // app is about to go to the background (at once, before the event returns).
    void OnAppEvent(const SDL_Event& event);

private:
    GameHost() = default;
    bool Start(std::string* error);
    void HandlePlatformShortcuts();
    void MeasureFrameRate(float realDelta);
    void PaceFrame(uint64_t frameStart);
    void UpdatePixelScale();
    static int WatchAppEvents(void* host, SDL_Event* event);
    std::filesystem::path ScreenshotPath() const;

    HostOptions options_;
    std::filesystem::path dataDir_;
    // Declared in construction order and destroyed bottom-up: physics first, as it requires, and
    // the engine with the objects of its scenes last.
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderSystem> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<PhysicsWorld> physics_;
    KeyValueStore* previousPrefs_ = nullptr;
    bool prefsBound_ = false;
    float frameRate_ = 0;
    float rateSeconds_ = 0;
    int rateFrames_ = 0;
    bool showFrameRate_ = false;
    bool watchingAppEvents_ = false;
    int displayHz_ = 60;
    uint64_t nextFrameEnd_ = 0;  // performance counter at which the next paced frame ends
};

// Registers every component type the engine provides (core, physics, rendering, audio, the
// interface toolkit and the test scene's components). Safe to call more than once.
void RegisterEngineTypes();

}  // namespace bb
