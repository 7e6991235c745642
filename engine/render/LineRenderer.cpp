/*
 * Turns a list of points into a strip of triangles with two vertices per point, one on each side
 * of the line. Draw takes the points in world space, derives a width and colour for each from its
 * distance along the line, and hands the three parallel lists to AppendStrip. That function drops
 * repeats, closes the loop if asked, offsets each point along the mitre of its joint and adds the
 * result to the batch.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace bb {

namespace {
constexpr float kMiterLimit = 2.0f;  // longest mitre, in half widths

// Unit vector to the left of the direction from a to b, with y up: (1, 0) gives (0, 1).
Vec2 Normal(Vec2 a, Vec2 b) {
    Vec2 d = (b - a).Normalized();
    return {-d.y, d.x};
}
}  // namespace

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderer>();
    t.Field("positions", &LineRenderer::positions);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions)
        out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p.xy()));
    return out;
}

Bounds LineRenderer::bounds() const {
    Bounds b;
    if (positions.size() < 2) return b;
    for (Vec2 p : WorldPoints()) b.Encapsulate(p);
    // Allows for the longest mitre AppendStrip can make: widths 0.1 and 0.3 give 0.15 * 2 = 0.3.
    b.Expand(std::max(startWidth, endWidth) * 0.5f * kMiterLimit);
    return b;
}

void LineRenderer::Draw(RenderContext& context) {
    std::vector<Vec2> points = WorldPoints();
    if (points.size() < 2) return;
    // Width and colour follow the distance along the line.
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    // Avoids 0 / 0 when all points coincide. Points at distances 0, 3 and 4 get t = 0, 0.75 and 1;
    // a loop's closing segment is not counted.
    float total = along.back() > 0 ? along.back() : 1.0f;
    std::vector<float> widths;
    std::vector<Color> colours;
    for (float a : along) {
        float t = a / total;
        widths.push_back(Lerp(startWidth, endWidth, t));
        colours.push_back(Color::Lerp(startColor, endColor, t));
    }
    AppendStrip(context, points, widths, colours, loop);
}

void AppendStrip(RenderContext& context, const std::vector<Vec2>& rawPoints,
                 const std::vector<float>& rawWidths, const std::vector<Color>& rawColours, bool closed) {
    // Repeated points have no direction; drop them.
    std::vector<Vec2> p;
    std::vector<float> w;
    std::vector<Color> c;
    for (size_t i = 0; i < rawPoints.size(); ++i) {
        if (!p.empty() && (rawPoints[i] - p.back()).LengthSquared() < 1e-12f) continue;
        p.push_back(rawPoints[i]);
        w.push_back(rawWidths[i]);
        c.push_back(rawColours[i]);
    }
    // The repeated first point brings its own width and colour, so the closing segment blends from
    // the end values back to the start values.
    if (closed && p.size() > 2 && (p.front() - p.back()).LengthSquared() >= 1e-12f) {
        p.push_back(p.front());
        w.push_back(w.front());
        c.push_back(c.front());
    }
    size_t n = p.size();
    if (n < 2) return;
    // A closed triangle has n = 4, with its first point stored twice. Both copies get the same
    // mitre, from the segments that meet at p[0], so the seam has no gap.
    bool wraps = closed && n > 3;
    std::vector<Vertex> vertices;
    vertices.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i + 1 == n;
        Vec2 before = first ? (wraps ? Normal(p[n - 2], p[0]) : Normal(p[0], p[1])) : Normal(p[i - 1], p[i]);
        Vec2 after = last ? (wraps ? Normal(p[0], p[1]) : before) : Normal(p[i], p[i + 1]);
        if (first && !wraps) before = after;
        Vec2 miter = (before + after).Normalized();
        float cosHalf = Vec2::Dot(miter, after);
        float half = w[i] * 0.5f;
        // Dividing by the cosine of half the turn keeps the width constant through the joint: a 90
        // degree turn gives half / 0.707, about 1.41 half. From 120 degrees on the cosine is at
        // most 0.5 and the length stays at 2 half.
        float length = cosHalf > 1.0f / kMiterLimit ? half / cosHalf : half * kMiterLimit;
        if (miter.LengthSquared() == 0) {  // the line turns straight back
            miter = after;
            length = half;
        }
        vertices.push_back({p[i] + miter * length, c[i], {}});
        vertices.push_back({p[i] - miter * length, c[i], {}});
    }
    std::vector<int> indices;
    indices.reserve((n - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        int a = i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    context.batch().AddTriangles(nullptr, vertices, indices);
}

}  // namespace bb
