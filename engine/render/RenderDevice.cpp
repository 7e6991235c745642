#include "engine/render/RenderDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace bb {

namespace {
void Fail(std::string* error, const std::string& what) {
    std::string text = what + ": " + SDL_GetError();
    LogError(text);
    if (error) *error = text;
}
}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options, std::string* error) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->headless_ = options.headless;
    // Headless never wants a display, whatever the environment says; the hint only counts if video
    // is not running yet.
    if (options.headless && !SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The software renderer draws into the window's plain framebuffer; without this SDL would put
    // a GL texture behind it, which needs a GPU stack headless runs neither have nor want.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    device->video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!device->video_->ok() && options.headless) device->video_.reset();  // a bare surface needs no video
    if (!device->video_ && !options.headless) {
        Fail(error, "cannot start SDL video");
        return nullptr;
    }
    if (device->video_ && !options.headless) {
        // With no desktop to show it on, SDL falls back to drivers that draw into memory: a window
        // there would run unseen at full speed.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy") {
            std::string text = "no display found (SDL has only its '" + driver + "' video driver)";
            LogError(text);
            if (error) *error = text;
            return nullptr;
        }
    }

    int w = std::max(options.width, 1), h = std::max(options.height, 1);
    if (device->video_) {
        Uint32 flags =
            options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        device->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, w, h, flags));
        if (!device->window_ && !options.headless) {
            Fail(error, "cannot open the window");
            return nullptr;
        }
    }
    if (device->window_) {
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
        if (options.headless) {
            device->renderer_.reset(
                SDL_CreateRenderer(device->window_.get(), -1, flags | SDL_RENDERER_SOFTWARE));
        } else {
            Uint32 accelerated =
                flags | SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            device->renderer_.reset(SDL_CreateRenderer(device->window_.get(), -1, accelerated));
            if (!device->renderer_)
                device->renderer_.reset(
                    SDL_CreateRenderer(device->window_.get(), -1, flags | SDL_RENDERER_SOFTWARE));
        }
    } else {
        device->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (device->surface_) device->renderer_.reset(SDL_CreateSoftwareRenderer(device->surface_.get()));
    }
    if (!device->renderer_) {
        Fail(error, "cannot create the renderer");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(device->renderer_.get(), SDL_BLENDMODE_BLEND);
    device->textures_ = std::make_unique<GpuTextures>(device->renderer_.get());
    device->fullscreen_ = options.fullscreen && !options.headless;
    Screen::SetFullScreenFlag(device->fullscreen_);
    device->RefreshSize();
    return device;
}

RenderDevice::~RenderDevice() {
    // Textures first, then the renderer, then the window, then video.
    textures_.reset();
    renderer_.reset();
    surface_.reset();
    window_.reset();
    video_.reset();
}

std::string RenderDevice::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "";
}

void RenderDevice::RefreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
    Screen::SetSize(width_, height_);
}

void RenderDevice::SetFullscreen(bool on) {
    if (!window_ || headless_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    Screen::SetFullScreenFlag(on);
    RefreshSize();
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_.get());
}

}  // namespace bb
