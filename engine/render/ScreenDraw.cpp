/*
 * Turns rects and sprites in y-up screen space into quads for a shared geometry batch, and handles
 * the SDL clip and copy calls that bypass it. The constructor sets the batch's transform, so the
 * drawing methods pass their coordinates on unchanged. Calls that act on the renderer directly
 * flush the batch first, which keeps results in call order.
 */
#include "engine/render/ScreenDraw.h"

#include <cmath>

namespace bb {

ScreenDraw::ScreenDraw(GeometryBatch& batch, SDL_Renderer* renderer, int width, int height)
    : batch_(batch), renderer_(renderer), width_(width), height_(height) {
    // Maps y to height - y: with a height of 720, y 700 lands on row 20.
    batch_.SetTransform({1, 0, 0, -1, 0, static_cast<float>(height)});  // y up to y down
}

void ScreenDraw::DrawQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Rect& texels,
                          Color tint) {
    batch_.AddQuad(texture, corners, texels, tint);
}

void ScreenDraw::FillRect(const Rect& rect, Color color) {
    const Vec2 c[4] = {rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
    batch_.AddQuad(nullptr, c, {}, color);
}

void ScreenDraw::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& texels, const Rect& rect,
                             Color tint) {
    // FillRect passes a null texture for plain colour, so a missing picture has to stop here.
    if (!texture) return;
    const Vec2 c[4] = {rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
    batch_.AddQuad(texture, c, texels, tint);
}

void ScreenDraw::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& rect, Color tint) {
    if (!texture) return;
    DrawTexture(texture,
                Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, rect,
                tint);
}

void ScreenDraw::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint) {
    DrawTexture(sprite.texture(), sprite.rect(), rect, tint);
}

void ScreenDraw::DrawTriangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) {
    batch_.AddTriangles(texture, vertices, indices, blend);
}

void ScreenDraw::CopyWhole(SDL_Texture* texture) {
    batch_.Flush();
    // The copy must reach the whole output, so an active clip is dropped and stays dropped
    // afterwards.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
}

void ScreenDraw::SetClip(const Rect& rect) {
    // Pending draws belong to the old clip, so they go out before it changes.
    batch_.Flush();
    int x0 = static_cast<int>(std::floor(rect.xMin())), x1 = static_cast<int>(std::ceil(rect.xMax()));
    int y0 = static_cast<int>(std::floor(rect.yMin())), y1 = static_cast<int>(std::ceil(rect.yMax()));
    // SDL's clip does not go through the batch transform, so y is flipped here. With height_ 720,
    // y from 10.5 to 50.2 rounds outwards to 10 and 51, giving a top of 669 and a height of 41.
    SDL_Rect clip{x0, height_ - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void ScreenDraw::ResetClip() {
    batch_.Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace bb
