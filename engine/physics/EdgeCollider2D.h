#pragma once
// An open line of connected segments (`points` in the object's local space), built as one Box2D
// chain: bodies slide from segment to segment without catching on the joins, which is what terrain
// that figures walk over needs. The line is one-sided: it stops bodies coming from the left of the
// direction its points run (from above, when they run left to right) and lets bodies pass from the
// other side. It has no area, so it belongs on static bodies.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace bb {

class EdgeCollider2D final : public Collider2D {
    BB_COMPONENT(EdgeCollider2D)
public:
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace bb
