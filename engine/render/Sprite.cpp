/*
 * Checks and builds sprites, works out their local box, and converts sprite fields to and from
 * JSON. Both Create overloads end in the same checks, so a sprite made through them has a texture,
 * a non-empty rect inside it and a positive scale. In JSON a sprite is just its name, which
 * reading looks up in SpriteLibrary.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace bb {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        LogError("a sprite needs a texture");
        return nullptr;
    }
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0)) {
        LogError("a sprite needs pixels per unit above 0");
        return nullptr;
    }
    bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                  rect.x + rect.width <= static_cast<float>(texture->width()) &&
                  rect.y + rect.height <= static_cast<float>(texture->height());
    if (!inside) {
        LogError("sprite rect (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                 std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                 ") is empty or outside its " + std::to_string(texture->width()) + "x" +
                 std::to_string(texture->height()) + " texture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
    // The parameter has been moved from by now, so the texture's name is read through the sprite.
    sprite->name = sprite->texture_->name;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    // The size cannot be read from a null texture; passing null on lets the other overload log the
    // error.
    if (!texture) return Create(nullptr, Rect{}, pivot, pixelsPerUnit);
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

// The pivot sits at the origin: a 100x50 rect with pivot (0.5, 0) at 50 pixels per unit spans (-1,
// 0) to (1, 1).
Bounds Sprite::localBounds() const {
    Vec2 lo = Vec2{-pivot_.x * rect_.width, -pivot_.y * rect_.height} / pixelsPerUnit_;
    Bounds b;
    b.Encapsulate(lo);
    b.Encapsulate(lo + size());
    return b;
}

// Null and "" clear the field, and an unknown name leaves it empty with an error. A value of
// another type is also an error but keeps the sprite that was there.
void FieldCodec<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected a sprite name, got " + JsonExcerpt(j));
        return;
    }
    std::string name = j.get<std::string>();
    if (name.empty()) {
        v.reset();
        return;
    }
    v = SpriteLibrary::Instance().Find(name);
    if (!v) ctx.Error("no sprite named '" + name + "'");
}

Json FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v) {
    return v ? Json(v->name) : Json(nullptr);
}

}  // namespace bb
