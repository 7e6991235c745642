#pragma once
// A capsule as one Box2D fixture: an eight-sided core around the segment, rounded by half the
// capsule's radius. Box2D's polygon contacts, distances and continuous collision already honour a
// polygon's rounding; this shape adds it to point tests and ray casts, which plain polygons skip,
// and weighs itself as two end discs and the box between them, the way capsules always weighed.
// The outline lies within 0.05 of the radius of the true capsule (3 mm on a limb of 16 cm).
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace bb {

class CapsuleShape final : public b2PolygonShape {
public:
    // The capsule around segment a-b (body frame) with `radius`; a and b must differ.
    void Set(Vec2 a, Vec2 b, float radius);
    // The segment and radius back from the outline.
    void Segment(Vec2& a, Vec2& b, float& radius) const;

    b2Shape* Clone(b2BlockAllocator* allocator) const override;
    bool TestPoint(const b2Transform& xf, const b2Vec2& p) const override;
    bool RayCast(b2RayCastOutput* output, const b2RayCastInput& input, const b2Transform& xf,
                 int32 childIndex) const override;
    void ComputeMass(b2MassData* massData, float density) const override;
};

// Box2D frees polygon fixtures by the size of a plain polygon.
static_assert(sizeof(CapsuleShape) == sizeof(b2PolygonShape));

// The rounding a polygon's outline carries beyond its vertices: a capsule's, else none (the
// small skin Box2D keeps on every polygon is not part of the outline).
float PolygonRounding(const b2PolygonShape& polygon);

}  // namespace bb
