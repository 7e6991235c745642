/*
 * Turns a box's size and edge radius into one polygon. The setters ignore an unchanged value and
 * otherwise call ShapeChanged, which has live fixtures rebuilt from the new fields.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace bb {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size_);
    t.Field("edgeRadius", &BoxCollider2D::edgeRadius_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    // The finite test is needed for infinity, which std::max alone would let through.
    radius = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
    if (radius == edgeRadius_) return;
    edgeRadius_ = radius;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& out) const {
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f, r = edgeRadius_;
    Vec2 o = offset();
    if (r <= 0) {
        Vec2 corners[4] = {toBody.Apply(o + Vec2{-hx, -hy}), toBody.Apply(o + Vec2{hx, -hy}),
                           toBody.Apply(o + Vec2{hx, hy}), toBody.Apply(o + Vec2{-hx, hy})};
        out.AddPolygon(corners);
        return;
    }
    // Rounded corners as a bevelled octagon around the box grown by the radius.
    Vec2 ring[8] = {{hx + r, -hy}, {hx + r, hy},   {hx, hy + r},   {-hx, hy + r},
                    {-hx - r, hy}, {-hx - r, -hy}, {-hx, -hy - r}, {hx, -hy - r}};
    // Size (2, 1) with radius 0.25 has its first point at (1.25, -0.5), before the offset is added
    // and the map applied.
    for (Vec2& p : ring) p = toBody.Apply(o + p);
    out.AddPolygon(ring);
}

}  // namespace bb
