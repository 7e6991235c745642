/*
 * A shape is a function that gives a point's distance to its edge, and Union and Minus build new
 * shapes from old ones. IconPainter samples a shape at pixel centres and blends its colour over
 * what the picture already holds, so the order of paint calls is the stacking order. AddDemoIcons
 * draws each icon on its own painter and adds the finished sprite to the shared SpriteLibrary.
 */
#pragma once
// Little procedural icons for the interface demo: shapes described by signed distances, painted
// layer over layer with anti-aliased edges and a dark rim, like the game's generated art.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace uitest {

using Sdf = std::function<float(bb::Vec2)>;  // negative inside, in pixels

inline Sdf Circle(bb::Vec2 c, float r) {
    return [=](bb::Vec2 p) { return (p - c).Length() - r; };
}
// Measures from a core shrunk by `round`, then takes `round` off again, so the corners curve while
// the sides stay at `half`. With half {34, 26} and round 18, the point 34 to the right of the
// centre gives d.x = 18, and 18 - 18 = 0 puts it on the edge. Keep `round` at or below the smaller
// half, or the ends fall short of `half`.
inline Sdf Box(bb::Vec2 c, bb::Vec2 half, float round = 0) {
    return [=](bb::Vec2 p) {
        bb::Vec2 d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
        bb::Vec2 out{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return out.Length() + std::min(std::max(d.x, d.y), 0.0f) - round;
    };
}
// The size is the distance to the nearest edge and the sign comes from counting crossings, so
// either winding and concave outlines such as the "Back" arrow work.
inline Sdf Polygon(std::vector<bb::Vec2> pts) {
    return [=](bb::Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j starts at the last point, so the closing edge is included without repeating the first
        // point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            bb::Vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
            float t = std::clamp(bb::Vec2::Dot(w, e) / e.LengthSquared(), 0.0f, 1.0f);
            d = std::min(d, (w - e * t).Length());
            // The uneven comparison counts a vertex shared by two edges once and skips level
            // edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
        }
        return inside ? -d : d;
    };
}
inline Sdf Union(Sdf a, Sdf b) {
    return [=](bb::Vec2 p) { return std::min(a(p), b(p)); };
}
// Growing the result also shrinks the hole: a hole of radius 16 painted with grow 5 has radius 11.
inline Sdf Minus(Sdf a, Sdf b) {
    return [=](bb::Vec2 p) { return std::max(a(p), -b(p)); };
}
// `r` is the middle of the band: radius 28 and width 13 cover 21.5 to 34.5.
inline Sdf Ring(bb::Vec2 c, float r, float width) {
    return [=](bb::Vec2 p) { return std::fabs((p - c).Length() - r) - width * 0.5f; };
}
// The outline swings between 0.78 r and r, 40.56 to 52 for r = 52. Tripling the cosine before
// clamping gives flat tooth tops and steep flanks; `teeth` is whole, so the outline joins up where
// atan2 jumps from pi to -pi.
inline Sdf Gear(bb::Vec2 c, float r, int teeth) {
    return [=](bb::Vec2 p) {
        bb::Vec2 d = p - c;
        float a = std::atan2(d.y, d.x);
        float tooth = std::clamp(std::cos(a * teeth) * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
        return d.Length() - (r * 0.78f + r * 0.22f * tooth);
    };
}

class IconPainter {
public:
    explicit IconPainter(int size) : size_(size), image_(size, size) {}
    // Paints the shape, grown by `grow` pixels (a rim drawn under the fill uses grow > 0).
    IconPainter& Paint(const Sdf& shape, bb::Image::Rgba colour, float grow = 0) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // Shapes are drawn with y up; the picture stores the top row first.
                float d = shape({x + 0.5f, size_ - y - 0.5f}) - grow;
                // The edge fades over one pixel: d = -0.5 is full cover, 0 is half and 0.5 is
                // none.
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * colour.a / 255.0f;
                if (cover <= 0) continue;
                bb::Image::Rgba old = image_.GetPixel(x, y);
                // Colours are stored without alpha multiplied in, so mix weights both by their
                // alpha and divides by the new alpha. Half-covering opaque black with opaque white
                // gives na = 1 and a channel of 127.5, rounded to 128.
                float oa = old.a / 255.0f, na = cover + oa * (1 - cover);
                auto mix = [&](uint8_t n, uint8_t o) {
                    return static_cast<uint8_t>(
                        std::lround((n * cover + o * oa * (1 - cover)) / std::max(na, 1e-6f)));
                };
                image_.SetPixel(x, y,
                                {mix(colour.r, old.r), mix(colour.g, old.g), mix(colour.b, old.b),
                                 static_cast<uint8_t>(std::lround(na * 255))});
            }
        return *this;
    }
    // The shape with a dark rim and a lighter top half for a friendly, rounded look.
    IconPainter& Shape(const Sdf& shape, bb::Image::Rgba colour) {
        // The rim must come first, as the fill then leaves a band 5 pixels wide showing around it.
        Paint(shape, {20, 24, 48, 255}, 5);
        Paint(shape, colour);
        // The sums are capped before the cast, since 240 + 50 would wrap round in a byte.
        bb::Image::Rgba light{static_cast<uint8_t>(std::min(255, colour.r + 50)),
                              static_cast<uint8_t>(std::min(255, colour.g + 50)),
                              static_cast<uint8_t>(std::min(255, colour.b + 50)), 110};
        float mid = size_ * 0.5f;
        // The larger of two distances is their overlap: at least 4 pixels inside the shape and
        // above the middle of the picture, not of the shape. Parts wholly below it, such as the
        // vehicle's wheels, get no highlight.
        Paint([&](bb::Vec2 p) { return std::max(shape(p) + 4, mid - p.y); }, light);
        return *this;
    }
    std::shared_ptr<bb::Sprite> Sprite() {
        auto texture = bb::Texture::FromImage(image_, bb::FilterMode::Bilinear);
        return bb::Sprite::Create(texture, {0.5f, 0.5f}, 100);
    }

private:
    int size_;
    bb::Image image_;
};

// The eight catalogue icons of the demo, added to the sprite library as "UiDemo/<Name>".
inline void AddDemoIcons() {
    // The coordinates below are written for a 128 pixel square and do not scale with `s`.
    const int s = 128;
    auto add = [](const std::string& name, IconPainter& p) {
        bb::SpriteLibrary::Instance().Add("UiDemo/" + name, p.Sprite());
    };
    {
        IconPainter p(s);
        // One union puts both rims under both fills. As separate shapes, the body's rim, reaching
        // y = 69, would paint over the head, whose lowest point is y = 66.
        p.Shape(Union(Circle({64, 88}, 22), Box({64, 38}, {34, 26}, 18)), {255, 196, 140, 255});
        add("Humans", p);
    }
    {
        IconPainter p(s);
        p.Shape(Polygon({{58, 30}, {70, 30}, {72, 112}, {64, 122}, {56, 112}}), {210, 220, 235, 255});
        p.Shape(Box({64, 32}, {26, 7}, 4), {240, 170, 40, 255});
        p.Shape(Box({64, 16}, {7, 12}, 3), {140, 80, 40, 255});
        add("Weapons", p);
    }
    {
        IconPainter p(s);
        p.Shape(Box({80, 96}, {8, 12}, 3), {110, 110, 120, 255});
        p.Shape(Circle({58, 56}, 40), {60, 66, 84, 255});
        p.Paint(Circle({92, 110}, 9), {255, 200, 40, 255});
        p.Paint(Circle({92, 110}, 4), {255, 255, 200, 255});
        add("Bombs", p);
    }
    {
        IconPainter p(s);
        p.Shape(Union(Circle({64, 50}, 30), Polygon({{38, 62}, {64, 118}, {90, 62}})), {80, 220, 120, 255});
        p.Paint(Circle({52, 48}, 9), {220, 255, 230, 200});
        add("Syringes", p);
    }
    {
        IconPainter p(s);
        p.Shape(Minus(Gear({64, 64}, 52, 8), Circle({64, 64}, 16)), {170, 180, 200, 255});
        add("Machines", p);
    }
    {
        IconPainter p(s);
        p.Shape(Ring({48, 72}, 28, 13), {214, 160, 90, 255});
        p.Shape(Ring({80, 56}, 28, 13), {190, 130, 70, 255});
        add("Ropes", p);
    }
    {
        IconPainter p(s);
        p.Shape(Box({64, 64}, {48, 48}, 10), {196, 128, 60, 255});
        // Subtracting the smaller box leaves a frame 5 pixels wide, 36 - 31.
        p.Paint(Minus(Box({64, 64}, {36, 36}, 4), Box({64, 64}, {31, 31}, 3)), {120, 70, 30, 255});
        p.Paint(Polygon({{34, 40}, {40, 34}, {94, 88}, {88, 94}}), {120, 70, 30, 255});
        add("Blocks", p);
    }
    {
        IconPainter p(s);
        p.Shape(Union(Box({64, 58}, {52, 18}, 10), Box({58, 82}, {30, 16}, 10)), {232, 72, 60, 255});
        p.Paint(Box({60, 82}, {20, 8}, 4), {170, 220, 255, 255});
        p.Shape(Circle({34, 38}, 16), {40, 44, 60, 255});
        p.Shape(Circle({94, 38}, 16), {40, 44, 60, 255});
        add("Vehicles", p);
    }
    {
        IconPainter p(s);
        p.Shape(Circle({64, 64}, 48), {255, 200, 40, 255});
        p.Paint(Ring({64, 64}, 32, 6), {200, 130, 20, 255});
        add("Coin", p);
    }
    {
        IconPainter p(s);
        p.Paint(Polygon({{44, 24}, {108, 64}, {44, 104}}), {255, 255, 255, 255});
        add("Play", p);
    }
    {
        IconPainter p(s);
        p.Paint(Polygon({{84, 20}, {94, 30}, {60, 64}, {94, 98}, {84, 108}, {40, 64}}), {255, 255, 255, 255});
        add("Back", p);
    }
    {
        IconPainter p(s);
        p.Paint(Union(Box({64, 54}, {40, 32}, 8), Ring({64, 90}, 20, 10)), {255, 255, 255, 255});
        add("Bag", p);
    }
}

}  // namespace uitest
