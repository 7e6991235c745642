/*
 * Builds pictures from signed distance functions, negative inside a shape and positive outside.
 * The shape functions return closures that can be joined or cut, and Painter evaluates them at
 * pixel centres, turns the distance into coverage and blends the colour over what is there. Shapes
 * use y pointing up while rows are stored from the top, so Paint and Gradient flip y.
 */
#include "tools/uiart/Painter.h"

namespace uiart {

Sdf Circle(bb::Vec2 c, float r) {
    return [=](bb::Vec2 p) { return (p - c).Length() - r; };
}

Sdf Box(bb::Vec2 c, bb::Vec2 half, float round) {
    return [=](bb::Vec2 p) {
        // The box is shrunk by the corner radius here and grown back by it below, which rounds the
        // corners without changing the size.
        float dx = std::fabs(p.x - c.x) - half.x + round, dy = std::fabs(p.y - c.y) - half.y + round;
        float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside + std::min(std::max(dx, dy), 0.0f) - round;
    };
}

Sdf Polygon(std::vector<bb::Vec2> pts) {
    return [=](bb::Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, which closes the outline. With no points the
        // distance stays 1e9 and nothing is painted.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            bb::Vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
            // The nearest point on the edge. Neighbouring points must differ, or this divides by
            // zero.
            float t = std::clamp(bb::Vec2::Dot(w, e) / e.LengthSquared(), 0.0f, 1.0f);
            d = std::min(d, (w - e * t).Length());
            // Each edge crossed to the right of p flips inside. The first test rules out level
            // edges, so the division by b.y - a.y is never by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf Capsule(bb::Vec2 a, bb::Vec2 b, float r) {
    return [=](bb::Vec2 p) {
        bb::Vec2 e = b - a, w = p - a;
        // The ends a and b must differ here as well.
        float t = std::clamp(bb::Vec2::Dot(w, e) / e.LengthSquared(), 0.0f, 1.0f);
        return (w - e * t).Length() - r;
    };
}

Sdf Ring(bb::Vec2 c, float r, float width) {
    return [=](bb::Vec2 p) { return std::fabs((p - c).Length() - r) - width * 0.5f; };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](bb::Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Minus(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so what remains is in a but not in b.
    return [=](bb::Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](bb::Vec2 p) { return std::max(a(p), b(p)); };
}

Rgba Lighter(Rgba c, int amount, uint8_t alpha) {
    auto up = [amount](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + amount, 0, 255)); };
    return {up(c.r), up(c.g), up(c.b), alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void Painter::Blend(int x, int y, Rgba colour, float cover) {
    cover *= colour.a / 255.0f;
    if (cover <= 0) return;
    Rgba old = image_.GetPixel(x, y);
    float oa = old.a / 255.0f, na = cover + oa * (1 - cover);
    auto mix = [&](uint8_t n, uint8_t o) {
        // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
        // new alpha.
        return static_cast<uint8_t>(std::lround((n * cover + o * oa * (1 - cover)) / std::max(na, 1e-6f)));
    };
    image_.SetPixel(x, y,
                    {mix(colour.r, old.r), mix(colour.g, old.g), mix(colour.b, old.b),
                     static_cast<uint8_t>(std::lround(na * 255))});
}

Painter& Painter::Paint(const Sdf& shape, Rgba colour, float grow) {
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            float d = shape({x + 0.5f, image_.height - y - 0.5f}) - grow;  // pictures store the top row first
            // Gives edges one pixel of smoothing: a centre on the outline is half covered, one
            // half a pixel inside fully.
            Blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    return *this;
}

Painter& Painter::Shape(const Sdf& shape, Rgba colour, float rim) {
    if (rim > 0) Paint(shape, {20, 24, 48, 255}, rim);
    Paint(shape, colour);
    float mid = image_.height * 0.5f;
    // A faint highlight on the part at least 4 inside the outline and above the picture's middle.
    Paint([&](bb::Vec2 p) { return std::max(shape(p) + 4, mid - p.y); }, Lighter(colour, 50, 100));
    return *this;
}

Painter& Painter::Gradient(Rgba top, Rgba bottom, const Sdf& shape) {
    for (int y = 0; y < image_.height; ++y) {
        Rgba c = Mix(top, bottom, static_cast<float>(y) / std::max(1, image_.height - 1));
        for (int x = 0; x < image_.width; ++x) {
            // Without a shape, -1 counts as inside and the gradient fills the picture.
            float d = shape ? shape({x + 0.5f, image_.height - y - 0.5f}) : -1.0f;
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
    return *this;
}

}  // namespace uiart
