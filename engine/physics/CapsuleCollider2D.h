/*
 * Holds a capsule's size and direction and gives the collider base its outline through
 * BuildShapes.
 */
#pragma once
// A capsule filling `size`, its round ends along `direction`.
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEnums.h"

namespace bb {

class CapsuleCollider2D final : public Collider2D {
    BB_COMPONENT(CapsuleCollider2D)
public:
    static void Reflect(TypeBuilder<CapsuleCollider2D>& t);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& out) const override;

private:
    // With the vertical default and unit scale this makes a radius of 0.25 and a straight part 0.5
    // long.
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace bb
