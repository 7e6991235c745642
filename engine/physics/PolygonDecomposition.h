#pragma once
// Geometry for polygon colliders: outlines traced from pictures are often concave, and Box2D takes
// convex pieces of at most 8 vertices, so outlines are ear-clipped and the triangles merged back
// into as few convex pieces as fit.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace bb {

// Twice the signed area (positive when counter-clockwise).
float SignedArea2(std::span<const Vec2> ring);

// Convex hull, counter-clockwise, with points closer than weldDistance merged and collinear points
// dropped. Empty when the points span no area.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points, float weldDistance);

// Splits a simple outline (either winding, concave allowed) into convex counter-clockwise pieces
// of at most maxVertices each. Degenerate outlines give no pieces; self-crossing ones give a
// best-effort cover.
std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, int maxVertices = 8);

}  // namespace bb
