#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/physics/ShapeBuilder.h"

namespace bb {

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("points", &EdgeCollider2D::points_);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& out) const {
    std::vector<Vec2> line;
    line.reserve(points_.size());
    for (Vec2 p : points_) line.push_back(toBody.Apply(p + offset()));
    // A mirrored object mirrors its line: keep the stopping side where the object's own frame has it.
    if (toBody.a * toBody.d - toBody.b * toBody.c < 0) std::reverse(line.begin(), line.end());
    out.AddChain(line);
}

}  // namespace bb
