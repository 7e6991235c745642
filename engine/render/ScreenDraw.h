#pragma once
// Immediate drawing in screen space for overlays (the interface draws through it after the world).
// Coordinates are output pixels with the origin at the BOTTOM-left, y up, like Camera screen points;
// a Rect's (x, y) is its bottom-left corner. Draws are batched like the world's, in call order.
#include <memory>
#include <span>

#include "engine/render/GeometryBatch.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace bb {

class ScreenDraw {
public:
    ScreenDraw(GeometryBatch& batch, SDL_Renderer* renderer, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void FillRect(const Rect& rect, Color color);
    // The whole texture, or the texel rect (y from the bottom) of it, stretched over rect.
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& rect, Color tint = {});
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& texels, const Rect& rect,
                     Color tint);
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint = {});
    // Corners bottom-left, bottom-right, top-right, top-left.
    void DrawQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Rect& texels,
                  Color tint);
    void DrawTriangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendMode blend = BlendMode::Alpha);

    // Replaces every pixel of the output with the device texture of the output's size (no blending).
    void CopyWhole(SDL_Texture* texture);
    // Sends what was added so far to the device (before switching render targets).
    void Flush() { batch_.Flush(); }
    SDL_Renderer* renderer() const { return renderer_; }

    // Only pixels inside rect are drawn until ResetClip.
    void SetClip(const Rect& rect);
    void ResetClip();

private:
    GeometryBatch& batch_;
    SDL_Renderer* renderer_;
    int width_, height_;
};

}  // namespace bb
