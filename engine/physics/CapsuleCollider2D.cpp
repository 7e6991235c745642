#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace bb {

void CapsuleCollider2D::Reflect(TypeBuilder<CapsuleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("size", &CapsuleCollider2D::size_);
    t.Field("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

// Worked out in world units (the radius comes from the cross axis), then placed through toBody:
// one rounded fixture around the straight part, or a circle when there is none.
void CapsuleCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& out) const {
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    if (sx < 1e-6f || sy < 1e-6f) return;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? std::fabs(size_.x) * sx : std::fabs(size_.y) * sy;
    float along = vertical ? std::fabs(size_.y) * sy : std::fabs(size_.x) * sx;
    float radius = across * 0.5f;
    float half = std::max(0.0f, along * 0.5f - radius);  // half the straight part, world units
    Vec2 axis = vertical ? Vec2{0, half / sy} : Vec2{half / sx, 0};
    Vec2 o = offset();
    if (half <= 1e-5f) {
        out.AddCircle(toBody.Apply(o), radius);
        return;
    }
    out.AddCapsule(toBody.Apply(o - axis), toBody.Apply(o + axis), radius);
}

}  // namespace bb
