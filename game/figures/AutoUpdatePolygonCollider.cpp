/*
 * Builds a polygon collider from the opaque texels of a sprite. UpdateCollider checks the
 * components, then OutlineOf traces the texel borders into closed loops, keeps the largest, merges
 * its straight runs and converts the corners to local units. The tracing works in whole texel
 * corners, so areas and directions are exact until that last conversion. A picture changed after
 * Start needs another UpdateCollider call.
 */
#include "game/figures/AutoUpdatePolygonCollider.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// A point between texels: x runs 0..width and y 0..height inclusive, which is why the corner table
// has one more column and row than the rect.
struct Corner {
    int x = 0, y = 0;
};

// Boundary edges of the opaque texels, each running with the opaque side on its left, so outer
// outlines come out counter-clockwise and the outlines of holes clockwise.
class OutlineTracer {
public:
    // The table's size is computed from w_ and h_, so those members must stay declared before
    // outgoing_.
    OutlineTracer(const bb::Texture& texture, bb::Rect rect)
        : texture_(texture),
          x0_(static_cast<int>(rect.x)),
          y0_(static_cast<int>(rect.y)),
          w_(static_cast<int>(rect.width)),
          h_(static_cast<int>(rect.height)),
          outgoing_(static_cast<size_t>(w_ + 1) * (h_ + 1), {-1, -1}) {
        CollectEdges();
    }

    // The loop enclosing the largest area, in texel corners of the rect.
    std::vector<Corner> LargestOutline() {
        std::vector<Corner> best;
        long long bestArea = 0;
        std::vector<char> used(edges_.size(), 0);
        for (size_t first = 0; first < edges_.size(); ++first) {
            if (used[first]) continue;
            std::vector<Corner> loop;
            // Shoelace sum, twice the signed area. A single texel at the origin adds 0, 1, 1 and
            // 0, giving 2. Holes run clockwise and come out negative, so they never beat the
            // starting best of 0.
            long long twiceArea = 0;
            // Each edge has exactly one successor and one predecessor, so the walk comes back to
            // its first edge and no edge lands in two loops.
            for (int e = static_cast<int>(first); !used[e]; e = Successor(e)) {
                used[e] = 1;
                const Edge& edge = edges_[e];
                loop.push_back(edge.from);
                twiceArea += static_cast<long long>(edge.from.x) * (edge.from.y + edge.dy) -
                             static_cast<long long>(edge.from.x + edge.dx) * edge.from.y;
            }
            if (twiceArea > bestArea) {
                bestArea = twiceArea;
                best = std::move(loop);
            }
        }
        return best;
    }

private:
    struct Edge {
        Corner from;
        int dx = 0, dy = 0;
    };

    // Texels beyond the rect count as transparent. This gives opaque texels at the rim their
    // border edges, so loops close there, and keeps neighbouring pictures of a shared texture out.
    bool Opaque(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
        return texture_.GetPixel32(x0_ + x, y0_ + y).a > 0;
    }
    size_t Slot(Corner c) const { return static_cast<size_t>(c.y) * (w_ + 1) + c.x; }

    // The index is stored before the push, so it is the one the new edge is about to get. A slot
    // of -1 is free; two are enough, because a corner has two leaving edges only where opaque
    // texels meet diagonally.
    void Add(Corner from, int dx, int dy) {
        std::array<int, 2>& out = outgoing_[Slot(from)];
        (out[0] < 0 ? out[0] : out[1]) = static_cast<int>(edges_.size());
        edges_.push_back({from, dx, dy});
    }

    // A side shared by two opaque texels adds no edge, so only the border of a piece remains.
    void CollectEdges() {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                if (!Opaque(x, y)) continue;
                if (!Opaque(x, y - 1)) Add({x, y}, 1, 0);
                if (!Opaque(x + 1, y)) Add({x + 1, y}, 0, 1);
                if (!Opaque(x, y + 1)) Add({x + 1, y + 1}, -1, 0);
                if (!Opaque(x - 1, y)) Add({x, y + 1}, 0, -1);
            }
        }
    }

    // Where two texels touch only at a corner, turning left keeps to the texel we came along, so
    // diagonal neighbours stay separate pieces.
    int Successor(int e) const {
        const Edge& edge = edges_[e];
        const Corner end{edge.from.x + edge.dx, edge.from.y + edge.dy};
        const std::array<int, 2>& out = outgoing_[Slot(end)];
        if (out[1] < 0) return out[0];
        const Edge& a = edges_[out[0]];
        // A left turn takes (dx, dy) to (-dy, dx): after an edge going right (1, 0) it is the one
        // going up (0, 1).
        const bool aTurnsLeft = a.dx == -edge.dy && a.dy == edge.dx;
        return aTurnsLeft ? out[0] : out[1];
    }

    const bb::Texture& texture_;
    int x0_, y0_, w_, h_;
    std::vector<Edge> edges_;
    std::vector<std::array<int, 2>> outgoing_;  // per corner, up to two edges leave it
};

// Drops corners in the middle of straight runs.
std::vector<Corner> MergeStraightRuns(const std::vector<Corner>& loop) {
    std::vector<Corner> out;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before the modulo keeps the unsigned index from wrapping at i = 0, and the
        // first corner is tested against the last one.
        const Corner& prev = loop[(i + n - 1) % n];
        const Corner& here = loop[i];
        const Corner& next = loop[(i + 1) % n];
        const long long cross = static_cast<long long>(here.x - prev.x) * (next.y - here.y) -
                                static_cast<long long>(here.y - prev.y) * (next.x - here.x);
        // Two texels side by side trace six corners; the two in the middle of the long sides have
        // a zero cross product, which leaves four.
        if (cross != 0) out.push_back(here);
    }
    return out;
}

}  // namespace

void AutoUpdatePolygonCollider::Reflect(bb::TypeBuilder<AutoUpdatePolygonCollider>& t) {
    t.Base<bb::Component>();
}

std::vector<bb::Vec2> AutoUpdatePolygonCollider::OutlineOf(const bb::Sprite& sprite, bool flipX, bool flipY) {
    if (!sprite.texture()) return {};
    OutlineTracer tracer(*sprite.texture(), sprite.rect());
    const std::vector<Corner> corners = MergeStraightRuns(tracer.LargestOutline());
    const bb::Vec2 pivot = sprite.pivotPixels();
    const float ppu = sprite.pixelsPerUnit();
    std::vector<bb::Vec2> points;
    points.reserve(corners.size());
    for (const Corner& c : corners) {
        // With the pivot at 32 and 100 pixels per unit, a corner at 64 lands at 0.32.
        bb::Vec2 p{(c.x - pivot.x) / ppu, (c.y - pivot.y) / ppu};
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        points.push_back(p);
    }
    // One flip turns the outline clockwise; keep it counter-clockwise.
    if (flipX != flipY) std::reverse(points.begin(), points.end());
    return points;
}

bool AutoUpdatePolygonCollider::UpdateCollider() {
    auto* renderer = GetComponent<bb::SpriteRenderer>();
    auto* collider = GetComponent<bb::PolygonCollider2D>();
    if (!renderer) {
        bb::LogWarning("AutoUpdatePolygonCollider on '" + name() + "' has no SpriteRenderer");
        return false;
    }
    if (!collider) {
        bb::LogWarning("AutoUpdatePolygonCollider on '" + name() + "' has no PolygonCollider2D");
        return false;
    }
    if (!renderer->sprite) {
        bb::LogWarning("AutoUpdatePolygonCollider on '" + name() + "' has no sprite to fit");
        return false;
    }
    std::vector<bb::Vec2> outline = OutlineOf(*renderer->sprite, renderer->flipX, renderer->flipY);
    // A traced outline has at least four corners, so this catches the empty result, including that
    // of a sprite without a texture. The collider keeps its previous points.
    if (outline.size() < 3) {
        bb::LogWarning("AutoUpdatePolygonCollider on '" + name() + "': the picture has no opaque texel");
        return false;
    }
    collider->SetPoints(std::move(outline));
    return true;
}

}  // namespace game
