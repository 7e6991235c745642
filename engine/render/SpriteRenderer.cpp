/*
 * Turns a sprite and its object's world transform into one textured, tinted quad. TexelToWorld
 * builds the mapping from texels to the world and WorldCorners sends the corners of the sprite's
 * rect through it. Both bounds and Draw take their geometry from those corners, so the box and the
 * picture agree. Draw then asks the context's mask compositor which texture and texel region to
 * use before it adds the quad to the batch.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/EnumText.h"
#include "engine/render/MaskCompositor.h"
#include "engine/render/RenderContext.h"

namespace bb {

bool ParseEnumName(std::string_view text, SpriteDrawMode& value) {
    static const std::pair<const char*, SpriteDrawMode> kNames[] = {{"Simple", SpriteDrawMode::Simple},
                                                                    {"Sliced", SpriteDrawMode::Sliced},
                                                                    {"Tiled", SpriteDrawMode::Tiled}};
    return enumtext::Parse(text, value, kNames);
}

bool ParseEnumName(std::string_view text, SpriteMaskInteraction& value) {
    static const std::pair<const char*, SpriteMaskInteraction> kNames[] = {
        {"None", SpriteMaskInteraction::None},
        {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
        {"VisibleInside", SpriteMaskInteraction::VisibleInsideMask},
        {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask},
        {"VisibleOutside", SpriteMaskInteraction::VisibleOutsideMask}};
    return enumtext::Parse(text, value, kNames);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("drawMode", &SpriteRenderer::drawMode);
    t.Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

Affine2 SpriteRenderer::TexelToWorld() const {
    if (!sprite) return transform().LocalToWorld();
    float k = 1.0f / sprite->pixelsPerUnit();
    Vec2 pivot = sprite->pivotPixels();
    float sx = flipX ? -k : k, sy = flipY ? -k : k;
    // A texel lands at (texel - pivot) * scale, so the pivot stays at the local origin whether or
    // not a flip is set. With 100 pixels per unit and pivot x 50, texel x 150 maps to 1.0, or to
    // -1.0 with flipX.
    Affine2 local{sx, 0, 0, sy, -pivot.x * sx, -pivot.y * sy};
    return transform().LocalToWorld() * local;
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    if (!sprite) return false;
    Affine2 m = TexelToWorld();
    Vec2 size = sprite->rect().size();
    out[0] = m.Apply({0, 0});
    out[1] = m.Apply({size.x, 0});
    out[2] = m.Apply({size.x, size.y});
    out[3] = m.Apply({0, size.y});
    return true;
}

Bounds SpriteRenderer::bounds() const {
    uint64_t version = transform().worldVersion();
    // The sprite is compared by pointer. Before the first full computation boundsSprite_ is null,
    // so an early match is possible only without a sprite, where the default bounds_ is the right
    // answer.
    if (version == boundsVersion_ && sprite == boundsSprite_ && flipX == boundsFlipX_ && flipY == boundsFlipY_)
        return bounds_;
    Bounds b;
    Vec2 c[4];
    if (WorldCorners(c))
        for (Vec2 p : c) b.Encapsulate(p);
    bounds_ = b;
    boundsVersion_ = version;
    boundsSprite_ = sprite;
    boundsFlipX_ = flipX;
    boundsFlipY_ = flipY;
    return bounds_;
}

void SpriteRenderer::Draw(RenderContext& context) {
    Vec2 corners[4];
    if (!WorldCorners(corners)) return;
    MaskCompositor::Result picture = context.masks().Resolve(*this, context.stats());
    if (!picture.texture) return;
    context.batch().AddQuad(picture.texture, corners, picture.texels, color);
}

}  // namespace bb
