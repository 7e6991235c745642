#pragma once
// A drawable region of a texture: the rect it covers (texels, x from the left, y from the bottom),
// its pivot (0..1 of the rect: (0, 0) bottom-left, (0.5, 0.5) centre), which lands on the owning
// object's position, and how many texels make one world unit. Immutable once made except for its
// name; shared by renderers and masks through std::shared_ptr.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace bb {

class Sprite {
public:
    // Nothing (and a log line) without a texture, with a rect outside the texture or empty, or with
    // pixelsPerUnit not above 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    std::string name;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }  // normalised
    Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units at scale 1.
    Vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    // The quad in the owner's local space (the pivot at the origin).
    Bounds localBounds() const;

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);  // use Create

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

// A sprite field is written as the name of a sprite of the sprite library ("Figures/Head");
// null clears it. A name the library does not know is reported and leaves the field empty.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(std::shared_ptr<Sprite>& v, const Json& j, LoadContext& ctx);
    static Json Write(const std::shared_ptr<Sprite>& v);
};

}  // namespace bb
