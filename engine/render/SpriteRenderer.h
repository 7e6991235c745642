#pragma once
// Draws a sprite at its object: the pivot on the object's position, turned, scaled and mirrored
// with the object's world transform (a negative scale mirrors), tinted by `color`.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace bb {

enum class SpriteDrawMode { Simple, Sliced, Tiled };  // only Simple is drawn; the others draw as Simple
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

bool ParseEnumName(std::string_view text, SpriteDrawMode& value);
// Accepts "None", "VisibleInsideMask", "VisibleOutsideMask" (also without "Mask", any case).
bool ParseEnumName(std::string_view text, SpriteMaskInteraction& value);

class SpriteRenderer : public Renderer {
    BB_COMPONENT(SpriteRenderer)
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    std::shared_ptr<Sprite> sprite;
    Color color;         // multiplies the texels
    bool flipX = false;  // mirrors the picture around the pivot, without touching the transform
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Whether sprite masks hide this renderer outside (or inside) their visible texels.
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // Kept from the last call until the world pose, the sprite or a flip changes: a culled
    // sprite costs a comparison per frame.
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    // World positions of the picture's bottom-left, bottom-right, top-right and top-left corners as
    // drawn (flips included). False without a sprite.
    bool WorldCorners(Vec2 out[4]) const;
    // Maps texel coordinates inside the sprite's rect (y from the bottom) to world space as drawn.
    Affine2 TexelToWorld() const;

private:
    mutable Bounds bounds_;
    mutable std::shared_ptr<Sprite> boundsSprite_;  // held, so a new sprite never shares its address
    mutable uint64_t boundsVersion_ = 0;
    mutable bool boundsFlipX_ = false, boundsFlipY_ = false;
};

}  // namespace bb
