#pragma once
// One or more closed outlines (paths) in the object's local space, concave allowed: each is split
// into convex pieces once per change of the points.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace bb {

class PolygonCollider2D final : public Collider2D {
    BB_COMPONENT(PolygonCollider2D)
public:
    static void Reflect(TypeBuilder<PolygonCollider2D>& t);
    PolygonCollider2D();

    // The first path.
    const std::vector<Vec2>& points() const;
    void SetPoints(std::vector<Vec2> points);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vec2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);
    // Number of convex pieces the outlines became.
    int pieceCount() const;

    void Awake() override;

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& out) const override;

private:
    void EnsurePieces() const;

    std::vector<std::vector<Vec2>> paths_;
    std::vector<Vec2> points_;  // template shortcut for the first path
    mutable std::vector<std::vector<Vec2>> pieces_;
    mutable bool piecesDirty_ = true;
};

}  // namespace bb
