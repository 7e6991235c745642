#pragma once
// An offscreen picture the renderer can draw into (RenderSystem::RenderTo) and read back.
#include <SDL.h>

#include <memory>

#include "engine/assets/Image.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"

namespace bb {

class RenderDevice;

class RenderTarget {
public:
    // An invalid target (and a log line) when the device cannot make one.
    RenderTarget(RenderDevice& device, int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool valid() const { return texture_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Texture* texture() const { return texture_.get(); }
    RenderDevice& device() const { return device_; }

    // What was drawn, top row first. Empty when the target is invalid or cannot be read.
    Image ReadPixels() const;
    // The same pixels as a texture that sprites can show.
    std::shared_ptr<Texture> ToTexture(FilterMode filter = FilterMode::Bilinear) const;

private:
    RenderDevice& device_;
    TextureHandle texture_;
    int width_, height_;
};

// Makes the target the one drawn into until the scope ends, then restores the previous one.
class ScopedRenderTarget {
public:
    ScopedRenderTarget(SDL_Renderer* renderer, SDL_Texture* target);
    ~ScopedRenderTarget();
    ScopedRenderTarget(const ScopedRenderTarget&) = delete;
    ScopedRenderTarget& operator=(const ScopedRenderTarget&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
};

}  // namespace bb
