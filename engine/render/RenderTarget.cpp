/*
 * Wraps an SDL target texture that can be drawn into and copied back to memory. Drawing and
 * reading both act on the renderer's current target, so each is done inside a ScopedRenderTarget,
 * which can be nested.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace bb {

RenderTarget::RenderTarget(RenderDevice& device, int width, int height)
    : device_(device), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // Sizes below 1 were raised to 1 above, as SDL refuses an empty texture.
    texture_.reset(SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     width_, height_));
    if (!texture_) {
        LogError(std::string("cannot create a render target: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
}

Image RenderTarget::ReadPixels() const {
    if (!texture_) return {};
    Image image(width_, height_);
    ScopedRenderTarget scope(device_.renderer(), texture_.get());
    // The last argument is the bytes per row: four per pixel, so 400 for a width of 100.
    if (SDL_RenderReadPixels(device_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             width_ * 4) != 0) {
        LogError(std::string("cannot read a render target: ") + SDL_GetError());
        return {};
    }
    return image;
}

std::shared_ptr<Texture> RenderTarget::ToTexture(FilterMode filter) const {
    return Texture::FromImage(ReadPixels(), filter);
}

// The old target is read before the switch; null stands for the window's own output.
ScopedRenderTarget::ScopedRenderTarget(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_SetRenderTarget(renderer_, target);
}

ScopedRenderTarget::~ScopedRenderTarget() {
    SDL_SetRenderTarget(renderer_, previous_);
}

}  // namespace bb
