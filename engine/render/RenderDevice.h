#pragma once
// The game window and its SDL renderer. Windowed: a resizable 1280x720 window with a vsync
// accelerated renderer (the software one when no other works). Headless: the SDL "offscreen" video
// driver and the software renderer, so tests and scripts draw real frames without a display.
// The device also owns the device-side textures and keeps Screen's size current.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/GpuTextures.h"
#include "engine/render/SdlHandles.h"

namespace bb {

struct RenderDeviceOptions {
    std::string title = "brawlbox";
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool vsync = true;
    bool fullscreen = false;
};

class RenderDevice {
public:
    // Nothing, with the reason in *error, when SDL cannot give a window and renderer.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options,
                                                std::string* error = nullptr);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }  // nothing when drawing into a bare surface
    GpuTextures& textures() { return *textures_; }
    bool headless() const { return headless_; }
    std::string rendererName() const;

    // Output size in pixels (re-read from SDL by RefreshSize).
    int width() const { return width_; }
    int height() const { return height_; }
    // Reads the drawable size again (after a resize) and passes it to Screen.
    void RefreshSize();

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);  // desktop-sized borderless fullscreen
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    void Present();

private:
    RenderDevice() = default;

    std::unique_ptr<SdlSubsystem> video_;
    WindowHandle window_;
    SurfaceHandle surface_;  // headless fallback when no window can be made
    RendererHandle renderer_;
    std::unique_ptr<GpuTextures> textures_;
    bool headless_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace bb
