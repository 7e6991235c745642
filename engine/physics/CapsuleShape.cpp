#include "engine/physics/CapsuleShape.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/physics/B2Convert.h"

namespace bb {

namespace {
// Core vertices sit on a circle of this many times the core radius, so the core's edges touch
// the circle of the core radius: sides and tips are exact, the corners bulge by 8 % of it.
const float kCorner = 1.0f / std::cos(kPi / 8);

// Distance from p to segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = e.LengthSquared();
    float s = len2 > 0 ? std::clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + e * s)).Length();
}
}  // namespace

void CapsuleShape::Set(Vec2 a, Vec2 b, float radius) {
    Vec2 u = (b - a).Normalized();
    float core = radius * 0.5f;
    m_radius = radius - core;
    // Counter-clockwise: the cap around b from -67.5 to 67.5 degrees off the axis, then around a.
    float base = std::atan2(u.y, u.x);
    for (int i = 0; i < 8; ++i) {
        Vec2 center = i < 4 ? b : a;
        float angle = base + (-67.5f + 45.0f * i) * kPi / 180.0f;
        m_vertices[i] = ToB2(center + Vec2{std::cos(angle), std::sin(angle)} * (core * kCorner));
    }
    m_count = 8;
    for (int i = 0; i < 8; ++i) {
        b2Vec2 edge = m_vertices[(i + 1) % 8] - m_vertices[i];
        m_normals[i] = b2Cross(edge, 1.0f);
        m_normals[i].Normalize();
    }
    m_centroid = ToB2((a + b) * 0.5f);
}

void CapsuleShape::Segment(Vec2& a, Vec2& b, float& radius) const {
    // The tip edges (1-2 and 5-6) touch the core circles on the axis.
    Vec2 tipB = FromB2(0.5f * (m_vertices[1] + m_vertices[2]));
    Vec2 tipA = FromB2(0.5f * (m_vertices[5] + m_vertices[6]));
    Vec2 u = (tipB - tipA).Normalized();
    radius = 2 * m_radius;
    b = tipB - u * m_radius;
    a = tipA + u * m_radius;
}

b2Shape* CapsuleShape::Clone(b2BlockAllocator* allocator) const {
    void* mem = allocator->Allocate(sizeof(CapsuleShape));
    auto* clone = new (mem) CapsuleShape;
    *clone = *this;
    return clone;
}

bool CapsuleShape::TestPoint(const b2Transform& xf, const b2Vec2& p) const {
    Vec2 local = FromB2(b2MulT(xf, p));
    bool insideCore = true;
    float nearest = 1e30f;
    for (int i = 0; i < m_count; ++i) {
        Vec2 v = FromB2(m_vertices[i]);
        if (Vec2::Dot(FromB2(m_normals[i]), local - v) > 0) insideCore = false;
        nearest = std::min(nearest, SegmentDistance(local, v, FromB2(m_vertices[(i + 1) % m_count])));
    }
    return insideCore || nearest <= m_radius;
}

// The first crossing into the rounded outline: an edge pushed out by the rounding, or a corner's
// circle. A ray starting inside hits nothing, as with Box2D's own shapes.
bool CapsuleShape::RayCast(b2RayCastOutput* output, const b2RayCastInput& input, const b2Transform& xf,
                           int32) const {
    if (TestPoint(xf, input.p1)) return false;
    Vec2 o = FromB2(b2MulT(xf, input.p1));
    Vec2 d = FromB2(b2MulT(xf.q, input.p2 - input.p1));
    float best = input.maxFraction;
    Vec2 normal;
    bool hit = false;
    for (int i = 0; i < m_count; ++i) {
        Vec2 a = FromB2(m_vertices[i]), b = FromB2(m_vertices[(i + 1) % m_count]);
        Vec2 n = FromB2(m_normals[i]);
        float approach = Vec2::Dot(d, n);
        if (approach < 0) {
            Vec2 pa = a + n * m_radius;
            float t = Vec2::Dot(pa - o, n) / approach;
            Vec2 e = b - a;
            float s = Vec2::Dot(o + d * t - pa, e) / e.LengthSquared();
            if (t >= 0 && t <= best && s >= 0 && s <= 1) best = t, normal = n, hit = true;
        }
        // Corner circle: |o + d t - a| = rounding.
        Vec2 m = o - a;
        float qa = d.LengthSquared(), qb = Vec2::Dot(m, d), qc = m.LengthSquared() - m_radius * m_radius;
        float disc = qb * qb - qa * qc;
        if (qa > 0 && disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            if (t >= 0 && t <= best) best = t, normal = (m + d * t).Normalized(), hit = true;
        }
    }
    if (!hit) return false;
    output->fraction = best;
    output->normal = b2Mul(xf.q, ToB2(normal));
    return true;
}

void CapsuleShape::ComputeMass(b2MassData* massData, float density) const {
    Vec2 a, b;
    float r;
    Segment(a, b, r);
    float length = (b - a).Length();
    float disc = kPi * r * r * density;
    float box = 2 * r * length * density;
    Vec2 center = (a + b) * 0.5f;
    // Two end discs (each about its own centre, then moved half the length out) and the box.
    float central = 2 * disc * (0.5f * r * r + 0.25f * length * length) +
                    box * (4 * r * r + length * length) / 12.0f;
    massData->mass = 2 * disc + box;
    massData->center = ToB2(center);
    massData->I = central + massData->mass * Vec2::Dot(center, center);
}

float PolygonRounding(const b2PolygonShape& polygon) {
    return dynamic_cast<const CapsuleShape*>(&polygon) ? polygon.m_radius : 0.0f;
}

}  // namespace bb
