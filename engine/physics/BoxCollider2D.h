#pragma once
// A box of `size` around `offset`; a positive `edgeRadius` rounds the corners outward.
#include "engine/physics/Collider2D.h"

namespace bb {

class BoxCollider2D final : public Collider2D {
    BB_COMPONENT(BoxCollider2D)
public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& out) const override;

private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace bb
