/*
 * Turns loose points into convex counter-clockwise polygons, by two separate routes.
 * DecomposeConvex cleans the outline, makes it counter-clockwise, cuts it into triangles and
 * merges neighbours; between those steps pieces are lists of indices into the cleaned ring, so
 * shared edges can be matched exactly, and they become points again at the end. ConvexHull welds,
 * sorts and wraps the points instead. Both judge turns with Cross against a TurnTolerance taken
 * from the points at hand.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace bb {

namespace {

bool IsFinitePoint(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

// Tolerance for "no turn" scaled to the outline's size.
float TurnTolerance(std::span<const Vec2> ring) {
    // A cross product grows with the square of lengths, so the tolerance does too: coordinates up
    // to 10 give 1e-6 * 100 = 1e-4, and coordinates no larger than 1 keep the floor of 1e-6.
    float extent = 0;
    for (Vec2 p : ring) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    return 1e-6f * std::max(1.0f, extent * extent);
}

// Drops repeated and collinear points (the outline is treated as closed).
std::vector<Vec2> CleanRing(std::span<const Vec2> outline) {
    std::vector<Vec2> ring;
    for (Vec2 p : outline)
        if (IsFinitePoint(p) && (ring.empty() || (p - ring.back()).LengthSquared() > 1e-12f))
            ring.push_back(p);
    while (ring.size() > 1 && (ring.front() - ring.back()).LengthSquared() <= 1e-12f) ring.pop_back();
    float eps = TurnTolerance(ring);
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            Vec2 a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (std::fabs(Cross(a, b, c)) <= eps) {
                // The next point slides into slot i and is skipped by ++i, but changed forces
                // another pass, which is also needed because a removal alters the turn at both
                // neighbours.
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return ring;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping over a counter-clockwise ring; triangles as index triples.
std::vector<std::vector<int>> EarClip(const std::vector<Vec2>& v) {
    std::vector<int> ring(v.size());
    for (size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    float eps = TurnTolerance(v);
    while (ring.size() > 3) {
        size_t n = ring.size();
        size_t ear = n;
        size_t fallback = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(v[a], v[b], v[c]) <= eps) continue;  // reflex or flat corner
            if (fallback == n) fallback = i;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                int p = ring[k];
                if (p == a || p == b || p == c) continue;
                // Points at the same place as a corner would count as inside, since
                // PointInTriangle includes the border, and would block ears where the outline
                // touches itself.
                if (v[p] == v[a] || v[p] == v[b] || v[p] == v[c]) continue;
                if (PointInTriangle(v[p], v[a], v[b], v[c])) empty = false;
            }
            if (empty) ear = i;
        }
        // A self-crossing outline may have no clean ear: cut a convex corner anyway so we finish.
        if (ear == n) ear = fallback;
        if (ear == n) break;
        // Previous, ear, next keeps the triangle counter-clockwise. A square 0-1-2-3 gives {3, 0,
        // 1}, then {1, 2, 3} from what is left.
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    if (ring.size() == 3 && Cross(v[ring[0]], v[ring[1]], v[ring[2]]) > eps) triangles.push_back(ring);
    return triangles;
}

// Direction matters: two counter-clockwise pieces run along a shared edge in opposite directions,
// so the neighbour over u->v is found under v->u.
uint64_t EdgeKey(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The union of two pieces sharing the edge u->v (in p) / v->u (in q), or empty when not convex.
std::vector<int> TryMerge(const std::vector<int>& p, const std::vector<int>& q, int u, int v,
                          const std::vector<Vec2>& pts, size_t maxVertices, float eps) {
    auto at = [](const std::vector<int>& ring, int value) {
        return static_cast<size_t>(std::find(ring.begin(), ring.end(), value) - ring.begin());
    };
    std::vector<int> merged;
    // Walking p from v round to u takes all its vertices, because u comes just before v; q then
    // adds those strictly between u and v. With {3, 0, 1} and {1, 2, 3} joined over 1->3 this
    // gives 3, 0, 1, 2.
    size_t start = at(p, v);
    for (size_t k = 0; k < p.size(); ++k) {
        int idx = p[(start + k) % p.size()];
        merged.push_back(idx);
        if (idx == u) break;
    }
    size_t qu = at(q, u);
    for (size_t k = 1; k + 1 < q.size(); ++k) merged.push_back(q[(qu + k) % q.size()]);
    // Drop corners that no longer turn, so they do not use up the vertex budget.
    std::vector<int> corners;
    size_t n = merged.size();
    for (size_t i = 0; i < n; ++i) {
        float turn = Cross(pts[merged[(i + n - 1) % n]], pts[merged[i]], pts[merged[(i + 1) % n]]);
        if (turn < -eps) return {};
        if (turn > eps) corners.push_back(merged[i]);
    }
    if (corners.size() > maxVertices || corners.size() < 3) return {};
    return corners;
}

// Greedy merging of neighbouring pieces while the union stays convex and small enough.
void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vec2>& pts, size_t maxVertices) {
    float eps = TurnTolerance(pts);
    bool merged = true;
    while (merged) {
        merged = false;
        // Rebuilt after each merge, as erasing a piece shifts the indices stored here; the loops
        // below stop at the first merge for the same reason. A merge leaves one piece fewer, so
        // the rounds come to an end.
        std::unordered_map<uint64_t, size_t> owner;
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t k = 0; k < pieces[i].size(); ++k)
                owner[EdgeKey(pieces[i][k], pieces[i][(k + 1) % pieces[i].size()])] = i;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t k = 0; k < pieces[i].size() && !merged; ++k) {
                int u = pieces[i][k], v = pieces[i][(k + 1) % pieces[i].size()];
                auto it = owner.find(EdgeKey(v, u));
                // Outline edges have no piece on the other side.
                if (it == owner.end() || it->second == i) continue;
                size_t j = it->second;
                std::vector<int> joined = TryMerge(pieces[i], pieces[j], u, v, pts, maxVertices, eps);
                if (joined.empty()) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
}

}  // namespace

float SignedArea2(std::span<const Vec2> ring) {
    float area = 0;
    for (size_t i = 0; i < ring.size(); ++i) area += Vec2::Cross(ring[i], ring[(i + 1) % ring.size()]);
    return area;
}

std::vector<Vec2> ConvexHull(std::span<const Vec2> points, float weldDistance) {
    std::vector<Vec2> pts;
    float weld2 = weldDistance * weldDistance;
    for (Vec2 p : points) {
        if (!IsFinitePoint(p)) continue;
        bool unique =
            std::none_of(pts.begin(), pts.end(), [&](Vec2 q) { return (p - q).LengthSquared() <= weld2; });
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    float eps = TurnTolerance(pts);
    // The lower chain holds at most n points and the upper adds at most n - 1, so 2n slots are
    // enough.
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= eps) --k;
        hull[k++] = pts[i];
    }
    // Goes back from the second-last point; lower keeps the pops from eating into the finished
    // lower chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= eps) --k;
        hull[k++] = pts[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped. Points on
    // one line leave two and give no hull.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return {};
    return hull;
}

std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, int maxVertices) {
    std::vector<Vec2> ring = CleanRing(outline);
    if (ring.size() < 3) return {};
    if (SignedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
    std::vector<std::vector<int>> pieces = EarClip(ring);
    MergePieces(pieces, ring, static_cast<size_t>(std::max(3, maxVertices)));
    std::vector<std::vector<Vec2>> out;
    out.reserve(pieces.size());
    for (const auto& piece : pieces) {
        std::vector<Vec2> poly;
        for (int idx : piece) poly.push_back(ring[idx]);
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace bb
