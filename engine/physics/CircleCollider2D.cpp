/*
 * Gives the collider base a single circle and has it rebuilt when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace bb {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius_);
    t.Method("SetRadius", &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& out) const {
    // The sign of the radius is dropped: -0.5 under a scale of (2, 3) becomes 1.5.
    out.AddCircle(toBody.Apply(offset()), std::fabs(radius_) * MaxScale(toBody));
}

}  // namespace bb
