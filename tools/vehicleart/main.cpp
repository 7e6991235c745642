// Writes the pictures of the vehicles:
//   vehicleart OUT_DIR [--stamp FILE]
// Every vehicle part (body, wheels, rotor, turret, beam) becomes OUT_DIR/Vehicles/NAME.png at 50
// texels per world unit, drawn in world units around the part's own centre (y up), and every
// vehicle a catalogue icon OUT_DIR/Vehicles/Icon_NAME.png made of its parts in place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Png.h"

namespace {

using bb::Image;
using Rgba = Image::Rgba;
// Paints each vehicle part into its own Canvas, in world units at this many texels per unit, and
// saves it as a PNG. The part functions layer shapes through Canvas fills, usually shaded by
// Panel, and the order of calls matters: what is drawn after Outline keeps its own colours at the
// edges. main collects the canvases under names, and Compose looks them up by those names to stack
// them into one icon per vehicle.
constexpr float kPpu = 50;

// Mixes the cell and the seed into a repeatable value from 0 up to but not including 1, so each
// run gives the same grain. Negative coordinates wrap when cast to unsigned, and the
// multiplications rely on unsigned overflow.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

// A factor above 1 lightens. The clamp comes before the cast because a float beyond 255 does not
// fit in uint8_t: 240 * 1.1 is stored as 255, not 264. Alpha is left as it was.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// Source-over blending with colours not premultiplied by alpha. The early returns also keep the
// divisor out above zero. Glass (alpha 120) over an opaque channel of 40 gives 150 * 0.47 + 40 *
// 0.53, about 92, and the result stays opaque.
Rgba Over(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    const float a = src.a / 255.0f, b = dst.a / 255.0f * (1 - a), out = a + b;
    auto m = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>(std::lround((s * a + d * b) / out)); };
    return {m(src.r, dst.r), m(src.g, dst.g), m(src.b, dst.b), static_cast<uint8_t>(std::lround(out * 255))};
}

// A picture addressed in world units: (0, 0) is its centre, y grows upwards.
class Canvas {
public:
    // Sizes round to whole texels and never drop below one: 3.5 by 2.1 units become 175 by 105.
    Canvas(float width, float height)
        : w_(std::max(1, static_cast<int>(std::lround(width * kPpu)))),
          h_(std::max(1, static_cast<int>(std::lround(height * kPpu)))),
          img_(w_, h_) {}

    // Paints every texel whose centre the test accepts; paint gets the texel's world point.
    void Fill(const std::function<bool(float, float)>& inside,
              const std::function<Rgba(float, float)>& paint) {
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px) {
                // Samples at the texel's centre. On a canvas 175 texels wide, column 0 lies at
                // 0.01 - 1.75 = -1.74.
                const float x = (px + 0.5f) / kPpu - w_ / (2 * kPpu);
                // Image rows run downwards while world y runs upwards, hence the subtraction from
                // the top edge.
                const float y = h_ / (2 * kPpu) - (py + 0.5f) / kPpu;
                if (inside(x, y)) img_.SetPixel(px, py, Over(img_.GetPixel(px, py), paint(x, y)));
            }
    }
    // With replace set, the colour overwrites the texel, alpha included, so a translucent colour
    // makes an opaque area see-through instead of merely tinting it.
    void Fill(const std::function<bool(float, float)>& inside, Rgba c, bool replace = false) {
        if (!replace) {
            Fill(inside, [c](float, float) { return c; });
            return;
        }
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px)
                if (inside((px + 0.5f) / kPpu - w_ / (2 * kPpu), h_ / (2 * kPpu) - (py + 0.5f) / kPpu))
                    img_.SetPixel(px, py, c);
    }
    // Edges count as inside, but only texel centres are tested, so a strip thinner than a texel
    // can fall between two rows and paint nothing.
    void Rect(float x0, float y0, float x1, float y1, Rgba c) {
        Fill([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c);
    }
    void Circle(float cx, float cy, float r, Rgba c) {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
    }
    // The outline closes itself from the last point back to the first, so the first point need not
    // be repeated.
    void Polygon(std::vector<std::pair<float, float>> pts, Rgba c) {
        Fill([pts](float x, float y) { return InPolygon(pts, x, y); }, c);
    }
    // Replaces what is there (a see-through window in a painted panel).
    void Window(std::vector<std::pair<float, float>> pts, Rgba c) {
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px) {
                const float x = (px + 0.5f) / kPpu - w_ / (2 * kPpu);
                const float y = h_ / (2 * kPpu) - (py + 0.5f) / kPpu;
                if (InPolygon(pts, x, y)) img_.SetPixel(px, py, c);
            }
    }
    void Polygon(std::vector<std::pair<float, float>> pts, const std::function<Rgba(float, float)>& paint) {
        Fill([pts](float x, float y) { return InPolygon(pts, x, y); }, paint);
    }
    void Rect(float x0, float y0, float x1, float y1, const std::function<Rgba(float, float)>& paint) {
        Fill([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, paint);
    }
    // Darkens opaque texels next to clear ones: the outline that keeps shapes readable.
    void Outline(float f = 0.45f) {
        // Edges are judged on a snapshot taken before the pass. Since Shade keeps alpha, a second
        // call would find the same edge texels and darken them again.
        Image copy = img_;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgba c = copy.GetPixel(x, y);
                // Translucent texels are not darkened themselves, and those with alpha 100 or more
                // do not count as clear neighbours either, so glass at 120 gets no rim around it.
                if (c.a < 200) continue;
                // The border tests come first so that the neighbour reads after them stay inside
                // the picture. A shape cut off by the border is therefore outlined there too.
                const bool edge = x == 0 || y == 0 || x == w_ - 1 || y == h_ - 1 ||
                                  copy.GetPixel(x - 1, y).a < 100 || copy.GetPixel(x + 1, y).a < 100 ||
                                  copy.GetPixel(x, y - 1).a < 100 || copy.GetPixel(x, y + 1).a < 100;
                if (edge) img_.SetPixel(x, y, Shade(c, f));
            }
    }
    const Image& image() const { return img_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Even-odd test: counts the edges that a ray from the point towards +x crosses, and an odd
    // count means inside. An empty list yields false because the loop never runs.
    static bool InPolygon(const std::vector<std::pair<float, float>>& p, float x, float y) {
        bool in = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const auto [xi, yi] = p[i];
            const auto [xj, yj] = p[j];
            // Comparing both ends with the same strict test skips horizontal edges, which would
            // divide by zero, and counts a corner shared by two edges once. For the car's cabin at
            // (0, 0.5) only the front edge, crossed near x = 0.65, lies to the right, so the point
            // is inside.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    }

private:
    // The sizes must stay declared before img_: members are initialised in this order and img_ is
    // built from them.
    int w_, h_;
    Image img_;
};

// Paint with a light top and a darker bottom, and a faint grain, so flat panels read as metal.
std::function<Rgba(float, float)> Panel(Rgba base, float top, float bottom, uint32_t seed) {
    // The returned function copies its parameters, so it can outlive this call. Heights outside
    // bottom..top take the nearer end's brightness.
    return [=](float x, float y) {
        // The lower limit on the divisor keeps a panel of no height from dividing by zero.
        const float t = std::clamp((y - bottom) / std::max(0.01f, top - bottom), 0.0f, 1.0f);
        // floor, unlike a plain cast, keeps the grain cells equally wide on both sides of zero.
        const int gx = static_cast<int>(std::floor(x * kPpu)), gy = static_cast<int>(std::floor(y * kPpu));
        // The factor runs from 0.78 at the bottom to 1.10 at the top, plus up to 0.04 of grain. A
        // channel of 200 thus goes from about 156 to nearly 228.
        return Shade(base, 0.78f + 0.32f * t + 0.04f * Hash(gx, gy, seed));
    };
}

// The alpha matters to Canvas::Outline: 120 is below its limit for darkening and above its limit
// for a clear neighbour.
const Rgba kGlass{150, 205, 235, 120};
const Rgba kTyre{34, 34, 38, 255};
const Rgba kRim{176, 182, 190, 255};
const Rgba kChrome{205, 210, 218, 255};
const Rgba kHeadlight{255, 236, 150, 255};
const Rgba kTaillight{220, 40, 40, 255};
const Rgba kDark{40, 42, 48, 255};

// A wheel: tyre, rim and five spokes, so its turning shows.
Canvas Wheel(float r, Rgba rim, bool tread) {
    // The canvas is exactly as wide as the tyre, so the tyre touches all four borders.
    Canvas c(2 * r, 2 * r);
    c.Circle(0, 0, r, kTyre);
    if (tread)
        c.Fill(
            [r](float x, float y) {
                const float d = std::sqrt(x * x + y * y);
                const float a = std::atan2(y, x);
                // Dark grooves in the outer 14 percent of the radius, one every pi/8, so 16
                // around, each 0.1 radians wide. atan2 can be negative; adding 10 pi, a whole
                // number of pitches, makes fmod's result positive without shifting the pattern.
                return d > r * 0.86f && d <= r && std::fmod(a + 10 * 3.14159f, 3.14159f / 8) < 0.1f;
            },
            Rgba{20, 20, 22, 255});
    c.Circle(0, 0, r * 0.62f, rim);
    c.Fill(
        [r](float x, float y) {
            const float d = std::sqrt(x * x + y * y);
            // Keeps the marks off the rim's edge and off the hub, which is painted next out to
            // 0.17 r.
            if (d > r * 0.55f || d < r * 0.18f) return false;
            const float a = std::atan2(y, x) + 10 * 3.14159f;
            // Each fifth of a turn is about 1.26 radians, and its first 0.32 are darkened. The 10
            // pi added above equals 25 such fifths, so again nothing shifts.
            return std::fmod(a, 2 * 3.14159f / 5) < 0.32f;
        },
        Shade(rim, 0.55f));
    c.Circle(0, 0, r * 0.17f, Shade(rim, 0.7f));
    c.Circle(0, 0, r * 0.07f, kDark);
    c.Outline(0.6f);
    return c;
}

// Bodies are drawn in their vehicle's frame (the root's origin at the picture's centre).
Canvas CarBody() {
    // Half the width is 1.75, which leaves room for bumpers that reach out to 1.74.
    Canvas c(3.5f, 2.1f);
    const Rgba red{200, 44, 40, 255};
    // Lower body with wheel arches and a sloped bonnet, then the cabin.
    c.Fill(
        [](float x, float y) {
            // The body's limits, and below them the arches: circles of radius 0.47 around (-1.05,
            // -0.55) and (1.05, -0.55). main places the 0.36 wheels at these same points, which
            // leaves a gap of 0.11, so arches and placements must change together.
            if (y < -0.5f || y > 0.1f || x < -1.7f || x > 1.7f) return false;
            for (float ax : {-1.05f, 1.05f})
                if ((x - ax) * (x - ax) + (y + 0.55f) * (y + 0.55f) < 0.47f * 0.47f) return false;
            // Cuts the bonnet along a slope from the top edge at x = 1.4 down to -0.05 at x = 1.7.
            return !(x > 1.4f && y > 0.1f - (x - 1.4f) * 0.5f);
        },
        Panel(red, 0.1f, -0.5f, 1));
    // Starts at 0.08, slightly below the body's top at 0.1, so no clear row opens between the two
    // for Outline to darken.
    c.Polygon({{-1.45f, 0.08f}, {-1.25f, 1.0f}, {0.3f, 1.0f}, {0.95f, 0.08f}}, Panel(red, 1.0f, 0.08f, 2));
    c.Outline();
    // Windows (the rider shows through), pillar, door line, lights, bumpers, handle.
    c.Window({{-1.3f, 0.12f}, {-1.16f, 0.92f}, {-0.42f, 0.92f}, {-0.42f, 0.12f}}, kGlass);
    // Leaves the strip from -0.42 to -0.32 painted as the pillar between the windows.
    c.Window({{-0.32f, 0.12f}, {-0.32f, 0.92f}, {0.26f, 0.92f}, {0.8f, 0.12f}}, kGlass);
    c.Rect(-0.4f, -0.42f, -0.34f, 0.12f, Shade(red, 0.5f));
    c.Rect(0.05f, -0.05f, 0.25f, -0.01f, kChrome);
    c.Rect(1.54f, -0.12f, 1.7f, 0.0f, kHeadlight);
    c.Rect(-1.7f, -0.18f, -1.6f, 0.0f, kTaillight);
    c.Rect(-1.74f, -0.5f, -1.45f, -0.38f, kChrome);
    c.Rect(1.45f, -0.5f, 1.74f, -0.38f, kChrome);
    return c;
}

Canvas PickupBody() {
    Canvas c(4.1f, 2.1f);
    const Rgba blue{52, 96, 170, 255};
    c.Fill(
        [](float x, float y) {
            // The arch centres (-1.25 and 1.3, both at -0.6) repeat the wheel positions in main.
            // Their radius of 0.52 leaves 0.1 around the 0.42 wheels.
            if (y < -0.55f || y > 0.12f || x < -2.0f || x > 2.0f) return false;
            for (float ax : {-1.25f, 1.3f})
                if ((x - ax) * (x - ax) + (y + 0.6f) * (y + 0.6f) < 0.52f * 0.52f) return false;
            return true;
        },
        Panel(blue, 0.12f, -0.55f, 3));
    // Cab at the front, an open bed behind it with its side wall.
    c.Polygon({{0.1f, 0.1f}, {0.2f, 0.98f}, {0.9f, 0.98f}, {1.5f, 0.1f}}, Panel(blue, 0.98f, 0.1f, 4));
    c.Rect(-2.0f, 0.1f, -1.9f, 0.38f, Shade(blue, 0.85f));
    // The rail starts at 0.3 while the body ends at 0.12, so the space between stays clear and
    // shows whatever lies behind the body.
    c.Rect(-2.0f, 0.3f, 0.1f, 0.38f, Shade(blue, 0.9f));
    c.Outline();
    c.Window({{0.25f, 0.14f}, {0.3f, 0.9f}, {0.86f, 0.9f}, {1.36f, 0.14f}}, kGlass);
    c.Rect(1.82f, -0.15f, 2.0f, 0.0f, kHeadlight);
    c.Rect(-2.0f, -0.2f, -1.92f, 0.0f, kTaillight);
    c.Rect(-2.04f, -0.55f, -1.75f, -0.42f, kChrome);
    c.Rect(1.75f, -0.55f, 2.04f, -0.42f, kChrome);
    c.Rect(0.5f, -0.05f, 0.7f, -0.01f, kChrome);
    return c;
}

// The machine gun on the pickup's bed: barrel to the right.
Canvas PickupGun() {
    Canvas c(1.2f, 0.5f);
    const Rgba gun{70, 74, 80, 255};
    c.Rect(-0.1f, -0.25f, 0.0f, 0.0f, kDark);             // post
    c.Rect(-0.35f, -0.02f, 0.15f, 0.14f, gun);            // receiver
    c.Rect(0.15f, 0.03f, 0.6f, 0.09f, Shade(gun, 0.8f));  // barrel
    c.Rect(-0.45f, -0.08f, -0.3f, 0.1f, Shade(gun, 0.7f));
    c.Rect(-0.2f, 0.14f, 0.0f, 0.2f, Shade(gun, 1.2f));
    // The barrel covers three texel rows, of which this darkens the upper and the lower, leaving a
    // single lighter row along its middle.
    c.Outline(0.5f);
    return c;
}

Canvas MotorcycleBody() {
    Canvas c(2.1f, 1.3f);
    const Rgba green{40, 150, 80, 255};
    // Frame tubes from the rear axle to the steering head and down to the front axle.
    auto tube = [&](float x0, float y0, float x1, float y1, float t, Rgba col) {
        c.Fill(
            [=](float x, float y) {
                const float dx = x1 - x0, dy = y1 - y0;
                // Finds the point of the segment nearest to the texel. Clamping u to 0..1 gives
                // the tube round ends, and t is half its thickness. The two ends must differ, as
                // they do in the calls below, since the squared length is the divisor.
                const float u = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                const float px = x0 + u * dx - x, py = y0 + u * dy - y;
                return px * px + py * py <= t * t;
            },
            col);
    };
    // This tube starts at the rear axle (-0.7, -0.3) and the fork ends at the front one (0.72,
    // -0.3), the points where main puts the wheels.
    tube(-0.7f, -0.3f, -0.05f, 0.05f, 0.05f, kDark);
    tube(0.55f, 0.3f, 0.72f, -0.3f, 0.045f, kChrome);  // fork
    tube(-0.05f, -0.2f, 0.55f, 0.25f, 0.05f, kDark);
    // Painted after the frame so that it covers the lower end of the second tube.
    c.Polygon({{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.3f, 0.0f}, {-0.2f, 0.0f}},
              Panel(kRim, 0, -0.25f, 5));  // engine
    c.Polygon({{-0.1f, 0.05f}, {0.05f, 0.28f}, {0.5f, 0.28f}, {0.5f, 0.08f}},
              Panel(green, 0.28f, 0.05f, 6));  // tank
    c.Polygon({{-0.75f, 0.02f}, {-0.7f, 0.14f}, {-0.08f, 0.14f}, {-0.05f, 0.02f}},
              Rgba{30, 28, 30, 255});  // seat
    c.Polygon({{-0.85f, 0.02f}, {-0.75f, 0.1f}, {-0.7f, 0.0f}, {-0.9f, -0.05f}},
              Panel(green, 0.1f, -0.05f, 7));
    tube(0.5f, 0.35f, 0.4f, 0.5f, 0.03f, kDark);  // handlebar
    c.Rect(0.52f, 0.2f, 0.62f, 0.3f, kHeadlight);
    tube(-0.6f, -0.32f, 0.1f, -0.35f, 0.035f, kChrome);  // exhaust
    // Called last here, unlike on the car and the pickup, so the headlight and the exhaust can get
    // dark edges too.
    c.Outline(0.55f);
    return c;
}

Canvas TankHull() {
    Canvas c(4.1f, 1.6f);
    const Rgba olive{96, 112, 60, 255};
    // Track run around the road wheels, the hull sitting on it.
    c.Fill(
        [](float x, float y) {
            // hx is the distance beyond the straight part of the track. There the ends round off
            // with radius 0.25 about y = -0.41: at x = 1.8, hx is 0.2, so y may stray at most 0.15
            // from that line.
            const float hx = std::max(0.0f, std::abs(x) - 1.6f);
            return y <= -0.16f && y >= -0.66f && hx <= 0.3f &&
                   !(std::abs(x) > 1.6f && (hx * hx + (y + 0.41f) * (y + 0.41f)) > 0.25f * 0.25f);
        },
        Rgba{46, 44, 40, 255});
    c.Fill(
        [](float x, float y) {
            if (y > -0.16f || y < -0.66f || std::abs(x) > 1.85f) return false;
            // Splits x into cells 1/12 unit wide and paints the even ones, only in the outer 0.05
            // of the track's top and bottom. Adding 100 keeps the number positive, so the
            // remainder is never -1.
            return static_cast<int>(std::floor(x * 12 + 100)) % 2 == 0 && (y > -0.21f || y < -0.61f);
        },
        Rgba{70, 66, 58, 255});
    // Reaches down to -0.2, over the track's top at -0.16, so hull and track join without a gap.
    c.Polygon({{-1.95f, -0.2f}, {-1.8f, 0.25f}, {1.6f, 0.25f}, {1.95f, 0.05f}, {1.95f, -0.2f}},
              Panel(olive, 0.25f, -0.2f, 8));
    c.Outline(0.5f);
    // Seven dots from -1.5 to 1.5, drawn after the outline.
    for (float x = -1.5f; x <= 1.6f; x += 0.5f) c.Circle(x, 0.1f, 0.025f, Shade(olive, 0.55f));
    return c;
}

// The turret with its long gun, barrel to the right; the hatch in its top.
Canvas TankTurret() {
    Canvas c(2.8f, 0.8f);
    const Rgba olive{104, 120, 66, 255};
    c.Polygon({{-0.85f, -0.3f}, {-0.7f, 0.2f}, {0.35f, 0.2f}, {0.65f, -0.05f}, {0.6f, -0.3f}},
              Panel(olive, 0.2f, -0.3f, 9));
    // Begins at 0.55, inside the turret's sloping front, so the outline pass finds no gap between
    // gun and turret.
    c.Rect(0.55f, -0.1f, 1.38f, 0.0f, Panel(olive, 0.0f, -0.1f, 10));
    c.Rect(1.2f, -0.13f, 1.4f, 0.03f, Shade(olive, 0.8f));
    c.Rect(-0.55f, 0.2f, -0.15f, 0.28f, Shade(olive, 0.8f));
    c.Outline(0.5f);
    return c;
}

Canvas HelicopterBody() {
    Canvas c(4.7f, 2.2f);
    const Rgba yellow{226, 178, 40, 255};
    // Cabin pod, tail boom, tail fin, rotor mast, skids.
    c.Fill(
        [](float x, float y) {
            // An ellipse scaled to a unit circle: centre (0.45, 0.1), half axes 1.05 and 0.7. It
            // spans y from -0.6 to 0.8, and above 0.5 the panel shading stays at its brightest.
            const float ex = (x - 0.45f) / 1.05f, ey = (y - 0.1f) / 0.7f;
            return ex * ex + ey * ey <= 1;
        },
        Panel(yellow, 0.5f, -0.6f, 11));
    // The two front corners lie inside the cabin's ellipse, which joins boom and cabin.
    c.Polygon({{-0.5f, 0.15f}, {-2.1f, 0.1f}, {-2.1f, -0.02f}, {-0.45f, -0.25f}},
              Panel(yellow, 0.15f, -0.25f, 12));
    c.Polygon({{-2.25f, 0.0f}, {-2.0f, 0.0f}, {-1.9f, 0.5f}, {-2.1f, 0.5f}}, Shade(yellow, 0.85f));
    // The mast is centred on x = 0.4, where main places the main rotor, and ends at 0.9 within the
    // rotor's picture.
    c.Rect(0.3f, 0.75f, 0.5f, 0.9f, kDark);
    c.Rect(-0.45f, -1.02f, 1.35f, -0.94f, kDark);
    c.Rect(1.35f, -0.98f, 1.45f, -0.9f, kDark);
    // Both struts run up to -0.5, a little into the cabin, whose lower edge curves at about -0.54
    // and -0.52 there.
    c.Rect(0.0f, -0.96f, 0.06f, -0.5f, kDark);
    c.Rect(0.9f, -0.96f, 0.96f, -0.5f, kDark);
    c.Outline(0.5f);
    // The canopy replaces the paint rather than blending, as the opaque yellow would otherwise
    // stay opaque beneath it. The x > 0.2 test cuts the ellipse off straight at the back.
    c.Fill(
        [](float x, float y) {
            const float ex = (x - 0.75f) / 0.72f, ey = (y - 0.15f) / 0.55f;
            return ex * ex + ey * ey <= 1 && x > 0.2f;
        },
        kGlass, true);
    c.Rect(-0.6f, -0.25f, 0.15f, -0.2f, Shade(yellow, 0.6f));
    return c;
}

// The main rotor seen from the side: a long thin blade pair on a hub.
Canvas HelicopterRotor() {
    Canvas c(4.2f, 0.2f);
    c.Rect(-2.1f, -0.04f, 2.1f, 0.04f, Rgba{60, 62, 66, 255});
    c.Rect(-0.15f, -0.1f, 0.15f, 0.1f, kDark);
    c.Outline(0.6f);
    return c;
}

// No outline is laid here: each blade is only three texels thick, and darkening its edges would
// leave one in its own colour.
Canvas TailRotor() {
    Canvas c(0.7f, 0.7f);
    c.Rect(-0.35f, -0.035f, 0.35f, 0.035f, Rgba{60, 62, 66, 255});
    c.Rect(-0.035f, -0.35f, 0.035f, 0.35f, Rgba{60, 62, 66, 255});
    c.Circle(0, 0, 0.07f, kDark);
    return c;
}

Canvas SaucerBody() {
    Canvas c(3.1f, 1.2f);
    const Rgba hull{150, 160, 176, 255};
    c.Fill(
        [](float x, float y) {
            const float ex = x / 1.5f, ey = (y + 0.1f) / 0.22f;
            return ex * ex + ey * ey <= 1;
        },
        Panel(hull, 0.12f, -0.32f, 13));
    c.Fill(
        [](float x, float y) {
            // Only the part below -0.22 is kept, which leaves a darker bulge under the hull
            // reaching down to -0.44.
            const float ex = x / 0.8f, ey = (y + 0.3f) / 0.14f;
            return ex * ex + ey * ey <= 1 && y < -0.22f;
        },
        Shade(hull, 0.6f));
    c.Outline(0.5f);
    // The dome and its lights.
    c.Fill(
        [](float x, float y) {
            // Drawn after the outline, so the dome has no dark rim. It blends, tinting the hull
            // where they overlap between 0 and 0.12 and staying translucent above it.
            const float ex = x / 0.62f, ey = (y - 0.05f) / 0.5f;
            return ex * ex + ey * ey <= 1 && y > 0.0f;
        },
        Rgba{140, 240, 190, 150});
    // An odd i, negative ones included, gives a nonzero remainder, so four yellow lights alternate
    // with three green ones.
    for (int i = -3; i <= 3; ++i)
        c.Circle(i * 0.38f, -0.12f, 0.06f, i % 2 ? Rgba{255, 220, 80, 255} : Rgba{120, 255, 160, 255});
    return c;
}

// The saucer's beam: a pale green cone widening downwards, fading towards its end.
Canvas SaucerBeam() {
    Canvas c(2.0f, 4.6f);
    c.Fill(
        [](float x, float y) {
            const float t = (2.3f - y) / 4.6f;  // 0 at the top
            // The half width grows from 0.35 at the top to 0.95 at the bottom, just within the
            // canvas's 1.0.
            return std::abs(x) <= 0.35f + 0.6f * t;
        },
        [](float x, float y) {
            const float t = (2.3f - y) / 4.6f;
            const float band = 0.5f + 0.5f * std::sin(y * 9.0f);
            // Alpha falls from 110 at the top to 33 at the bottom, gains up to 20 from the wavy
            // bands, and loses 30 per unit away from the axis. At the bottom corner that can leave
            // as little as 33 - 28.5 = 4.5.
            const uint8_t a = static_cast<uint8_t>(
                std::clamp(110 * (1 - 0.7f * t) + 20 * band - 30 * std::abs(x), 0.0f, 255.0f));
            return Rgba{150, 255, 170, a};
        });
    return c;
}

// The name serves as both file name and lookup key, so it must be unique: Compose takes the first
// match, and a second part of that name would be saved to the same file.
struct Part {
    std::string name;
    Canvas art;
};

struct Placed {
    std::string part;
    float x, y;  // centre in the vehicle's frame
};

struct Vehicle {
    std::string name;
    std::vector<Placed> parts;  // back to front
};

// The catalogue icon: the parts in place, cropped to what they cover.
Image Compose(const Vehicle& v, const std::vector<Part>& parts) {
    // The box starts inside out so that the first part sets all four sides. A vehicle therefore
    // needs at least one part.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Returns a reference into parts, so nothing is copied. An unknown name ends the program
    // instead of giving an icon that lacks a part.
    auto find = [&](const std::string& n) -> const Canvas& {
        for (const Part& p : parts)
            if (p.name == n) return p.art;
        std::fprintf(stderr, "vehicleart: no part %s\n", n.c_str());
        std::exit(1);
    };
    for (const Placed& p : v.parts) {
        const Canvas& c = find(p.part);
        // Uses the size in texels, already rounded by Canvas, so the box fits the real pictures.
        // It takes in their clear margins as well.
        x0 = std::min(x0, p.x - c.width() / (2 * kPpu));
        x1 = std::max(x1, p.x + c.width() / (2 * kPpu));
        y0 = std::min(y0, p.y - c.height() / (2 * kPpu));
        y1 = std::max(y1, p.y + c.height() / (2 * kPpu));
    }
    // Rounds up so that a fraction of a texel is not cut off. The saucer with its beam spans y
    // from -4.85 to 0.6, which is 272.5 texels and becomes 273.
    const int w = static_cast<int>(std::ceil((x1 - x0) * kPpu)),
              h = static_cast<int>(std::ceil((y1 - y0) * kPpu));
    Image out(w, h);
    for (const Placed& p : v.parts) {
        const Canvas& c = find(p.part);
        // Turns the part's centre into its left column. The car's front wheel is 36 texels wide
        // and gets (1.05 + 1.75) * 50 - 18 = 122.
        const int ox = static_cast<int>(std::lround((p.x - x0) * kPpu - c.width() / 2.0f));
        // Measured down from y1, because row 0 is the top of the icon.
        const int oy = static_cast<int>(std::lround((y1 - p.y) * kPpu - c.height() / 2.0f));
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const int tx = ox + x, ty = oy + y;
                // Rounding the offset can push a part one texel past the border.
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                // Clear texels of a part leave what is already there, so later parts cover earlier
                // ones only where they are painted.
                out.SetPixel(tx, ty, Over(out.GetPixel(tx, ty), c.image().GetPixel(x, y)));
            }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Accepts one argument or exactly three; a lone --stamp without a file name gets the usage
    // text.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: vehicleart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "Vehicles";
    std::error_code ec;
    // With an error code the call does not throw; a folder that could not be made shows up as a
    // failed save below.
    fs::create_directories(out, ec);
    std::vector<Part> parts;
    parts.push_back({"CarBody", CarBody()});
    parts.push_back({"CarWheel", Wheel(0.36f, kRim, false)});
    parts.push_back({"PickupBody", PickupBody()});
    parts.push_back({"PickupWheel", Wheel(0.42f, Rgba{150, 150, 150, 255}, true)});
    parts.push_back({"PickupGun", PickupGun()});
    parts.push_back({"MotorcycleBody", MotorcycleBody()});
    parts.push_back({"MotorcycleWheel", Wheel(0.32f, kChrome, true)});
    parts.push_back({"TankHull", TankHull()});
    parts.push_back({"TankTurret", TankTurret()});
    // The radius of 0.2 fits inside the track, which reaches 0.25 above and below its middle line.
    parts.push_back({"TankWheel", Wheel(0.2f, Rgba{110, 116, 96, 255}, false)});
    parts.push_back({"HelicopterBody", HelicopterBody()});
    parts.push_back({"HelicopterRotor", HelicopterRotor()});
    parts.push_back({"HelicopterTailRotor", TailRotor()});
    parts.push_back({"SaucerBody", SaucerBody()});
    parts.push_back({"SaucerBeam", SaucerBeam()});
    // Where the parts sit in each vehicle's frame; the templates place them the same way.
    const std::vector<Vehicle> vehicles = {
        {"Car", {{"CarBody", 0, 0}, {"CarWheel", -1.05f, -0.55f}, {"CarWheel", 1.05f, -0.55f}}},
        {"PickupTruck",
         {{"PickupGun", -1.0f, 0.75f},
          {"PickupBody", 0, 0},
          {"PickupWheel", -1.25f, -0.6f},
          {"PickupWheel", 1.3f, -0.6f}}},
        {"Motorcycle",
         {{"MotorcycleBody", 0, 0}, {"MotorcycleWheel", -0.7f, -0.3f}, {"MotorcycleWheel", 0.72f, -0.3f}}},
        {"Tank",
         {{"TankHull", 0, 0},
          {"TankWheel", -1.5f, -0.42f},
          {"TankWheel", -0.75f, -0.42f},
          {"TankWheel", 0, -0.42f},
          {"TankWheel", 0.75f, -0.42f},
          {"TankWheel", 1.5f, -0.42f},
          {"TankTurret", 0.2f, 0.5f}}},
        {"Helicopter",
         {{"HelicopterBody", 0, 0}, {"HelicopterRotor", 0.4f, 0.92f}, {"HelicopterTailRotor", -2.05f, 0.3f}}},
        {"FlyingSaucer", {{"SaucerBeam", 0, -2.55f}, {"SaucerBody", 0, 0}}},
    };
    int written = 0;
    // Stops the program at the first picture that cannot be written, so the stamp is not written
    // after a failure.
    auto save = [&](const std::string& name, const Image& img) {
        const fs::path file = out / (name + ".png");
        if (!bb::SavePngFile(file, img)) {
            std::fprintf(stderr, "vehicleart: cannot write %s\n", file.c_str());
            std::exit(1);
        }
        ++written;
    };
    for (const Part& p : parts) save(p.name, p.art.image());
    // The prefix keeps icons apart from the part pictures, which go into the same folder.
    for (const Vehicle& v : vehicles) save("Icon_" + v.name, Compose(v, parts));
    // Written last, once the saves have succeeded. The count covers parts and icons, 15 + 6 = 21.
    if (argc == 4) std::ofstream(argv[3]) << written << " pictures\n";
    return 0;
}
