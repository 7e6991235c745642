#pragma once
// Axis-aligned rectangles: a rect given by its corner and size (texture regions, screen areas) and
// a bounding box given by its corners (world extents of renderers).
#include <algorithm>

#include "engine/core/Math.h"

namespace bb {

// (x, y) is the corner with the smallest coordinates: the bottom-left one, since texture rows and
// screen points both count upwards from the bottom.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
    }
    static constexpr Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// World-space box; empty until the first point is added.
struct Bounds {
    Vec2 min{1, 1};
    Vec2 max{-1, -1};
    constexpr bool empty() const { return max.x < min.x || max.y < min.y; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr Vec2 size() const { return empty() ? Vec2{} : max - min; }
    constexpr Vec2 extents() const { return size() * 0.5f; }
    void Encapsulate(Vec2 p) {
        if (empty()) {
            min = max = p;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Encapsulate(const Bounds& b) {
        if (b.empty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    void Expand(float amount) {
        if (empty()) return;
        min -= Vec2{amount, amount};
        max += Vec2{amount, amount};
    }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    constexpr bool Intersects(const Bounds& o) const {
        return !empty() && !o.empty() && o.min.x <= max.x && min.x <= o.max.x && o.min.y <= max.y &&
               min.y <= o.max.y;
    }
};

}  // namespace bb
