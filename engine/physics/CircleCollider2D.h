#pragma once
// A circle of `radius` around `offset`, scaled by the larger axis of the object's scale.
#include "engine/physics/Collider2D.h"

namespace bb {

class CircleCollider2D final : public Collider2D {
    BB_COMPONENT(CircleCollider2D)
public:
    static void Reflect(TypeBuilder<CircleCollider2D>& t);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace bb
