#include "engine/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include "engine/physics/B2Convert.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/PolygonDecomposition.h"

namespace bb {

namespace {
// Box2D merges vertices closer than this and insists on a positive area.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;
}  // namespace

void ShapeBuilder::AddPolygon(std::span<const Vec2> points) {
    std::vector<Vec2> hull = ConvexHull(points, kWeld);
    if (hull.size() < 3 || SignedArea2(hull) * 0.5f < kMinArea) {
        ++dropped_;
        return;
    }
    // Fan a large convex outline into pieces of at most b2_maxPolygonVertices sharing vertex 0.
    const size_t maxV = b2_maxPolygonVertices;
    for (size_t first = 1; first + 1 < hull.size(); first += maxV - 2) {
        b2Vec2 verts[b2_maxPolygonVertices];
        int count = 0;
        verts[count++] = ToB2(hull[0]);
        for (size_t i = first; i < hull.size() && count < static_cast<int>(maxV); ++i)
            verts[count++] = ToB2(hull[i]);
        std::vector<Vec2> piece;
        for (int i = 0; i < count; ++i) piece.push_back(FromB2(verts[i]));
        if (count < 3 || SignedArea2(piece) * 0.5f < kMinArea) {
            ++dropped_;
            continue;
        }
        b2PolygonShape shape;
        shape.Set(verts, count);
        b2FixtureDef def = base_;
        def.shape = &shape;
        out_.push_back(body_->CreateFixture(&def));
    }
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    if (!IsFinite(center) || !std::isfinite(radius) || radius <= 1e-5f) {
        ++dropped_;
        return;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = radius;
    b2FixtureDef def = base_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddChain(std::span<const Vec2> points) {
    // Box2D's chain edges collide on the right of their direction: hand it the line reversed.
    std::vector<b2Vec2> verts;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (!IsFinite(*it)) {
            ++dropped_;
            return;
        }
        b2Vec2 v = ToB2(*it);
        if (!verts.empty() && b2DistanceSquared(verts.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
        verts.push_back(v);
    }
    if (verts.size() < 2) {
        ++dropped_;
        return;
    }
    // Ghost vertices continue the end segments, so a body leaving an end meets no hidden corner.
    b2Vec2 prev = verts[0] + (verts[0] - verts[1]);
    b2Vec2 next = verts.back() + (verts.back() - verts[verts.size() - 2]);
    b2ChainShape shape;
    shape.CreateChain(verts.data(), static_cast<int32>(verts.size()), prev, next);
    b2FixtureDef def = base_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddCapsule(Vec2 a, Vec2 b, float radius) {
    if (!IsFinite(a) || !IsFinite(b) || !std::isfinite(radius) || radius <= 1e-5f) {
        ++dropped_;
        return;
    }
    // The core's corners must stay apart for Box2D: below that the capsule is a circle anyway.
    if ((b - a).Length() < 4 * b2_linearSlop) {
        AddCircle((a + b) * 0.5f, radius);
        return;
    }
    CapsuleShape shape;
    shape.Set(a, b, radius);
    b2FixtureDef def = base_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
}

}  // namespace bb
