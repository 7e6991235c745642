#pragma once
// Turns a collider's shapes, already mapped into its body's frame, into Box2D fixtures. Shapes that
// Box2D cannot take (no area, too many vertices, not finite) are split or dropped here, never passed on.
#include <span>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace bb {

class ShapeBuilder {
public:
    ShapeBuilder(b2Body* body, const b2FixtureDef& base, std::vector<b2Fixture*>& out)
        : body_(body), base_(base), out_(out) {}

    // A convex polygon in any winding; more than 8 vertices are fanned into several fixtures.
    void AddPolygon(std::span<const Vec2> points);
    void AddCircle(Vec2 center, float radius);
    // An open chain of segments that stops bodies on the left of the direction the points run.
    // Points closer than Box2D's weld distance are merged; fewer than two distinct points add nothing.
    void AddChain(std::span<const Vec2> points);
    // A capsule around segment a-b as one fixture (a circle when the segment is too short).
    void AddCapsule(Vec2 a, Vec2 b, float radius);
    int dropped() const { return dropped_; }

private:
    b2Body* body_;
    const b2FixtureDef& base_;
    std::vector<b2Fixture*>& out_;
    int dropped_ = 0;
};

}  // namespace bb
