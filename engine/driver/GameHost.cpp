#include "engine/driver/GameHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/assets/Template.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/driver/DriverTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTypes.h"

namespace bb {

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterDriverTypes();
}

std::unique_ptr<GameHost> GameHost::Open(const HostOptions& options, std::string* error) {
    std::unique_ptr<GameHost> host(new GameHost());
    host->options_ = options;
    std::string reason;
    if (!host->Start(&reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    return host;
}

bool GameHost::Start(std::string* error) {
    RegisterEngineTypes();
    if (options_.headless) {
        // Scripts must never make a noise or need a sound card, whatever the environment says.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // The offscreen window's frame would otherwise go through a GL emulation (Mesa's llvmpipe),
        // five times slower than drawing into plain memory.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    engine_ = std::make_unique<Engine>();
    try {
        if (options_.memoryStore) {
            store_ = std::make_unique<KeyValueStore>(KeyValueStore::InMemory());
        } else {
            dataDir_ = options_.dataDir.empty() ? std::filesystem::path(DefaultDataDir()) : options_.dataDir;
            store_ = std::make_unique<KeyValueStore>(KeyValueStore::OpenDirectory(dataDir_));
        }
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    // Game code reads and writes the player's values through Prefs.
    previousPrefs_ = Prefs::Bind(store_.get());
    prefsBound_ = true;

    RenderDeviceOptions video;
    video.width = options_.width;
    video.height = options_.height;
    video.headless = options_.headless;
    video.fullscreen = options_.fullscreen;
    device_ = RenderDevice::Create(video, error);
    if (!device_) return false;
    device_->RefreshSize();

    input_ = std::make_unique<Input>();
    events_ = std::make_unique<EventSystem>();
    audio_ = std::make_unique<Audio>(Audio::Options{.silent = !options_.sound});
    haptics_ = std::make_unique<Haptics>();
    renderer_ = std::make_unique<RenderSystem>(*device_);
    // Nobody sees a headless window: its frames are drawn when a screenshot or the render query
    // asks (a software frame of the menu costs tens of milliseconds).
    renderer_->drawEveryFrame = !options_.headless;
    ui_ = std::make_unique<UiRenderer>(*renderer_);
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    // Frame order: input first, the interface takes its touches, then the physics steps, then drawing.
    engine_->AddSystem(input_.get());
    engine_->AddSystem(events_.get());
    engine_->AddSystem(physics_.get());
    engine_->AddSystem(audio_.get());
    engine_->AddSystem(renderer_.get());
    InstallSceneLoader(*engine_);
    // Watched as they are queued, not when the frame reads them: a phone may stop the app right
    // after telling it so.
    SDL_AddEventWatch(&GameHost::WatchAppEvents, this);
    watchingAppEvents_ = true;
    return true;
}

int GameHost::WatchAppEvents(void* host, SDL_Event* event) {
    static_cast<GameHost*>(host)->OnAppEvent(*event);
    return 1;
}

void GameHost::OnAppEvent(const SDL_Event& event) {
    if (!store_) return;
    if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        // The app may be stopped while in the background without another word: write now.
        FlushStore();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        store_->FlushInBackground();  // the game reports how it went
    }
}

GameHost::~GameHost() {
    if (watchingAppEvents_) SDL_DelEventWatch(&GameHost::WatchAppEvents, this);
    if (engine_) {
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{
                 renderer_.get(), audio_.get(), physics_.get(), events_.get(), input_.get()})
            if (s) engine_->RemoveSystem(s);
    }
    if (store_) FlushStore();
    if (prefsBound_) Prefs::Bind(previousPrefs_);
}

bool GameHost::FlushStore() {
    try {
        store_->Flush();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("the game could not be saved: ") + e.what());
        return false;
    }
}

void GameHost::Frame(float realDelta) {
    const bool draw = renderer_->drawEveryFrame;
    for (int i = 0; i < std::max(1, engine_->framesPerScreenFrame); ++i) {
        renderer_->drawEveryFrame = draw && i + 1 >= engine_->framesPerScreenFrame;
        engine_->Frame(realDelta);
    }
    renderer_->drawEveryFrame = draw;
}

bool GameHost::SaveScreenshot(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return renderer_->SaveScreenshot(file);
}

std::filesystem::path GameHost::ScreenshotPath() const {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path dir = dataDir_.empty() ? std::filesystem::current_path() : dataDir_;
    return dir / "Screenshots" / ("brawlbox-" + std::string(stamp) + ".png");
}

void GameHost::HandlePlatformShortcuts() {
    if (input_->GetShortcut(Shortcut::Fullscreen)) device_->ToggleFullscreen();
    if (input_->GetShortcut(Shortcut::Screenshot)) {
        std::filesystem::path file = ScreenshotPath();
        if (SaveScreenshot(file)) LogInfo("screenshot saved to " + file.string());
    }
    if (input_->GetShortcut(Shortcut::FrameRate)) {
        showFrameRate_ = !showFrameRate_;
        if (!showFrameRate_ && device_->window()) SDL_SetWindowTitle(device_->window(), "brawlbox");
    }
}

void GameHost::MeasureFrameRate(float realDelta) {
    rateSeconds_ += realDelta;
    ++rateFrames_;
    if (rateSeconds_ < 0.5f) return;
    frameRate_ = static_cast<float>(rateFrames_) / rateSeconds_;
    rateSeconds_ = 0;
    rateFrames_ = 0;
    if (showFrameRate_ && device_->window()) {
        std::string title = "brawlbox - " + std::to_string(static_cast<int>(frameRate_ + 0.5f)) + " fps";
        SDL_SetWindowTitle(device_->window(), title.c_str());
    }
}

void GameHost::PaceFrame(uint64_t frameStart) {
    // Presenting waits for the display when vertical sync works; when it does not (software
    // renderer, some drivers) frames end on a schedule of the display's period, so the loop runs
    // at the display's rate instead of spinning (a late frame starts the schedule again).
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(displayHz_ > 0 ? displayHz_ : 60);
    uint64_t now = SDL_GetPerformanceCounter();
    if (now - frameStart >= period * 9 / 10) {  // presenting waited, or the frame was long
        nextFrameEnd_ = now + period;
        return;
    }
    uint64_t target = nextFrameEnd_;
    if (target == 0 || target < now || target > now + period) target = frameStart + period;
    while ((now = SDL_GetPerformanceCounter()) < target) {
        auto ms = static_cast<Uint32>((target - now) * 1000 / freq);
        SDL_Delay(ms > 0 ? ms : 1);
    }
    nextFrameEnd_ = target + period;
}

void GameHost::UpdatePixelScale() {
    // Mouse events come in window units; on high-density screens the drawable has more pixels.
    SDL_Window* window = device_->window();
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetRendererOutputSize(device_->renderer(), &pw, &ph);
    if (w > 0 && pw > 0) input_->SetPixelsPerWindowUnit(static_cast<float>(pw) / static_cast<float>(w));
}

void GameHost::RunWindowLoop() {
    SDL_Window* window = device_->window();
    int resizeListener = 0;
    if (window) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
            displayHz_ = mode.refresh_rate;
        UpdatePixelScale();
        resizeListener = input_->sdlEvent.AddListener([this](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdatePixelScale();
        });
    }
    input_->SetPollEvents(true);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!input_->quitRequested() && !StopSignalReceived()) {
        uint64_t start = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(start - last) / freq);
        last = start;
        Frame(dt);
        HandlePlatformShortcuts();
        MeasureFrameRate(dt);
        PaceFrame(start);
    }
    input_->SetPollEvents(false);
    if (resizeListener) input_->sdlEvent.RemoveListener(resizeListener);
}

}  // namespace bb
