/*
 * Paints the pictures for a stage, a car, the pick-ups or the interface, and returns them as
 * images paired with JSON settings; nothing is saved to disk here. World objects go through Sheet,
 * which turns metres into painter pixels and works out the pivot, while ground is coloured texel
 * by texel from the height line and a position hash. Interface icons are drawn directly in pixels.
 * The Draw functions at the end choose painters by name, and a name they don't know falls back to
 * the country stage or the jeep. DrawInterface also reuses the finished car pictures, so its table
 * has to follow the car shapes.
 */
#include "tools/carart/CarArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "tools/uiart/Painter.h"

namespace carart {

namespace {

using bb::Vec2;
using uiart::Rgba;
using uiart::Sdf;

constexpr float kPi = 3.14159265f;

// Maps a grid cell and a seed to a repeatable number in [0, 1), in steps of 1/65536. Negative
// coordinates wrap to large unsigned values, which is well defined. Callers change the seed or the
// second argument to get different numbers for the same cell.
float Hash(int x, int y, uint32_t seed = 0) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    // Only the low 16 bits are returned, so the shifts fold the high bits down into them before
    // and after the multiply.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

// Scales the colour channels and keeps alpha. Results are cut to whole numbers and stop at 255:
// with f = 1.12, 232 gives 259.84 and is stored as 255, while 120 gives 134.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// The sscanf in DrawInterface reads this text back and expects the same keys, order and
// punctuation, so change both together. The pivot is given as fractions of the picture, counted
// from its lower left corner.
std::string Settings(int ppu, float pivotX, float pivotY, bool smooth) {
    std::ostringstream s;
    s << R"({"filterMode": ")" << (smooth ? "Bilinear" : "Point") << R"(", "pixelsPerUnit": )" << ppu
      << R"(, "pivot": [)" << pivotX << ", " << pivotY << "]}";
    return s.str();
}

// A picture of the world rectangle [x0, x0 + w] x [y0, y0 + h] painted with world-unit shapes.
class Sheet {
public:
    // The size is rounded to whole pixels and is at least 1, while P and the pivot go on using the
    // unrounded metres. The jeep's height of 1.75 m at 50 pixels per metre is 87.5, which becomes
    // 88 rows.
    Sheet(float x0, float y0, float w, float h, int ppu)
        : x0_(x0),
          y0_(y0),
          w_(w),
          h_(h),
          ppu_(ppu),
          painter_(std::max(1, static_cast<int>(std::lround(w * ppu))),
                   std::max(1, static_cast<int>(std::lround(h * ppu)))) {}

    // World point to painter pixels, with y still pointing up. With x0 = -1.4 and 50 pixels per
    // metre, world x = 0 lands on pixel 70.
    Vec2 P(Vec2 world) const { return {(world.x - x0_) * ppu_, (world.y - y0_) * ppu_}; }
    // Lengths are scaled without taking off the origin, so radii and half sizes go through here
    // and positions go through P.
    float L(float metres) const { return metres * ppu_; }
    Sdf Circle(Vec2 c, float r) const { return uiart::Circle(P(c), L(r)); }
    Sdf Box(Vec2 c, Vec2 half, float round = 0) const {
        return uiart::Box(P(c), {L(half.x), L(half.y)}, L(round));
    }
    Sdf Capsule(Vec2 a, Vec2 b, float r) const { return uiart::Capsule(P(a), P(b), L(r)); }
    // The points come in by value, so they can be converted in place without changing the caller's
    // list.
    Sdf Polygon(std::vector<Vec2> pts) const {
        for (Vec2& p : pts) p = P(p);
        return uiart::Polygon(std::move(pts));
    }
    // The rim is given in metres but held to at least 1.5 pixels, or it would fade away on coarse
    // sheets. At 8 pixels per metre a 0.1 m rim is only 0.8 pixels and is raised to 1.5; at 50 a
    // 0.05 m rim stays 2.5.
    Sheet& Shape(const Sdf& s, Rgba c, float rimMetres = 0.05f) {
        painter_.Shape(s, c, std::max(1.5f, L(rimMetres)));
        return *this;
    }
    // Fills without a rim, for details that lie on an outlined shape. Unlike the rim in Shape,
    // grow is passed on unscaled, so it counts in the painter's units and not in metres.
    Sheet& Paint(const Sdf& s, Rgba c, float grow = 0) {
        painter_.Paint(s, c, grow);
        return *this;
    }
    // Picture whose pivot is the world point (px, py).
    Picture Done(std::string name, float px = 0, float py = 0) const {
        // The pivot is the world point's share of the sheet: for the jeep, x is 1.4 / 2.85 = 0.491
        // and y is 0.75 / 1.75 = 0.429. Using the metres given to the constructor keeps it
        // independent of pixel rounding.
        return {std::move(name), painter_.image(), Settings(ppu_, (px - x0_) / w_, (py - y0_) / h_, true)};
    }

private:
    float x0_, y0_, w_, h_;
    int ppu_;
    uiart::Painter painter_;
};

// ------------------------------------------------------------------ stages

struct Palette {
    // The surface layer uses top and, in its lower part, topDark. Below it soil fades into deep,
    // and stone colours the scattered rocks.
    Rgba top, topDark, soil, deep, stone;
    float topDepth;  // metres of the top layer
};

// Any name other than Mars or Cave gets the country colours.
Palette StagePalette(const std::string& stage) {
    if (stage == "Mars")
        return {{232, 120, 70, 255}, {190, 84, 52, 255}, {160, 66, 44, 255},
                {96, 34, 30, 255},   {120, 54, 40, 255}, 0.3f};
    if (stage == "Cave")
        return {{148, 132, 160, 255}, {108, 94, 124, 255},  {78, 66, 90, 255},
                {40, 32, 48, 255},    {112, 100, 130, 255}, 0.22f};
    return {{106, 190, 62, 255}, {70, 150, 44, 255},   {150, 100, 58, 255},
            {94, 60, 36, 255},   {128, 116, 104, 255}, 0.28f};
}

// One piece of ground: soil below the line, the top layer along it, stones and grains in the soil.
Picture GroundPiece(const std::string& stage, const Ground& g, int index, float left, float width) {
    constexpr int ppu = 20;
    // Samples the line every 0.25 m to find the height range the picture must cover. A peak
    // between two samples can be missed by a little, which the 0.6 m of headroom below makes up
    // for on moderate slopes.
    float low = 1e9f, high = -1e9f;
    for (float x = left; x <= left + width; x += 0.25f) {
        float y = g.HeightAt(x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Leaves at least 12 m of soil under the lowest sample and room for the grass above the
    // highest. Heights from 0 to 2.3 give y0 = -12 and y1 = 3, so 15 m or 300 rows.
    const float y0 = std::floor(low - 12), y1 = std::ceil(high + 0.6f);
    const float over = 1.0f / ppu;  // one texel of overlap hides the seam between pieces
    // A 24 m piece is (24 + 0.05) * 20 = 481 texels wide, and its last column repeats the first
    // column of the next piece.
    const int w = static_cast<int>(std::lround((width + over) * ppu)),
              h = static_cast<int>(std::lround((y1 - y0) * ppu));
    bb::Image image(w, h);
    const Palette pal = StagePalette(stage);
    for (int i = 0; i < w; ++i) {
        // Columns and rows are sampled at texel centres. The line's height depends on x alone, so
        // it is looked up once per column.
        const float x = left + (i + 0.5f) / ppu;
        const float top = g.HeightAt(x);
        // The column number is counted in world texels and not from the piece's edge. Hashes built
        // on it therefore agree in the overlap, and the pattern runs on across the seam.
        const int gx = static_cast<int>(std::floor(x * ppu));
        for (int j = 0; j < h; ++j) {
            // Image rows run downwards while world y points up, so row 0 is just under y1. Depth
            // is positive below the line and negative above it.
            const float y = y1 - (j + 0.5f) / ppu;
            const float depth = top - y;
            // Grass blades (or grit) poke a little above the line.
            const float tuft = stage == "Country" ? 0.12f * Hash(gx, 7) * (Hash(gx / 2, 3) > 0.4f) : 0.0f;
            // Texels above the line, or above the blade in the country stage, are left as the new
            // image made them. Blades are shorter than 0.12 m and stand only where the hash of a
            // column pair exceeds 0.4.
            if (depth < -tuft) continue;
            Rgba c;
            // One value for a block of two by two texels, which gives the soil a visible grain. It
            // scales the brightness below by 0.92 up to just under 1.06.
            const float n = Hash(gx / 2, static_cast<int>(std::floor(y * ppu / 2)), 11);
            if (depth < pal.topDepth) {
                // The surface layer has three bands: a bright one down to 0.06 m, which includes
                // the blades, then the plain colour, then topDark for the last 30 percent. With
                // the country's 0.28 m layer the dark band starts at 0.196 m.
                c = depth < 0.06f ? Shade(pal.top, 1.12f) : pal.top;
                if (depth > pal.topDepth * 0.7f) c = pal.topDark;
            } else {
                // The fade to the deep colour is spread over 8 m beneath the surface layer and
                // then stays there: 4 m below the layer t is 0.5.
                const float t = std::clamp((depth - pal.topDepth) / 8.0f, 0.0f, 1.0f);
                c = uiart::Mix(pal.soil, pal.deep, t);
                c = Shade(c, 0.92f + 0.14f * n);
                // Stones: round clusters from a coarse hash grid.
                const int cx = static_cast<int>(std::floor(x / 0.7f)),
                          cy = static_cast<int>(std::floor(y / 0.7f));
                // About 18 percent of the 0.7 m cells hold a stone. Its radius stays below 0.24 m
                // around the cell's centre, less than the 0.35 m to the cell's edge, so looking at
                // the texel's own cell is enough.
                if (Hash(cx, cy, 5) > 0.82f) {
                    const float sx = (cx + 0.5f) * 0.7f, sy = (cy + 0.5f) * 0.7f;
                    const float r = 0.12f + 0.12f * Hash(cx, cy, 9);
                    const float d = std::hypot(x - sx, y - sy);
                    // The inner 60 percent is lighter than the edge, which makes the stone look
                    // round.
                    if (d < r) c = Shade(pal.stone, d < r * 0.6f ? 1.1f : 0.85f);
                }
                // Crystal grains: small glinting diamonds in the cave's rock.
                if (stage == "Cave" && Hash(cx, cy, 21) > 0.93f) {
                    // The grain's centre wanders between 0.3 and 0.7 of the cell, that is 0.21 to
                    // 0.49 m from its left side. With a reach of 0.09 m it stays inside the cell,
                    // and it is drawn over a stone if both are there.
                    const float gx2 = (cx + 0.3f + 0.4f * Hash(cx, cy, 22)) * 0.7f, gy2 = (cy + 0.5f) * 0.7f;
                    if (std::fabs(x - gx2) + std::fabs(y - gy2) < 0.09f) c = Rgba{120, 230, 255, 255};
                }
            }
            image.SetPixel(i, j, c);
        }
    }
    // The pivot is the piece's left edge at world height 0, so pieces placed at their left x and
    // at y = 0 line up whatever their own height range is. With y0 = -12 and y1 = 3 it is 12 / 15
    // = 0.8.
    return {"Ground" + std::to_string(index), std::move(image),
            Settings(ppu, 0, (0 - y0) / (y1 - y0), false)};
}

// Far layer: rows of hills (dunes, rocks) that the camera passes slowly.
Picture Backdrop(const std::string& stage) {
    constexpr float width = 90, height = 20, below = 6;
    // 90 by 20 m at 8 pixels per metre gives 720 by 160 pixels. World (0, 0) is the pivot, half
    // way across and 6 / 20 = 0.3 of the way up.
    Sheet s(-width / 2, -below, width, height, 8);
    Rgba far, near;
    if (stage == "Mars")
        far = {214, 140, 120, 255}, near = {190, 100, 80, 255};
    else if (stage == "Cave")
        far = {58, 48, 72, 255}, near = {76, 62, 92, 255};
    else
        far = {150, 200, 120, 255}, near = {110, 176, 86, 255};
    // Builds a closed outline from the lower left corner, along the ridge and down to the lower
    // right corner. With sharp set, the absolute sine makes round humps that meet in creases;
    // otherwise the wave is smooth. The second, shorter sine adds up to 0.4 m either way so that
    // the humps differ.
    auto ridge = [&](float base, float amp, float period, float phase, bool sharp) {
        std::vector<Vec2> pts{{-width / 2, -below}};
        for (float x = -width / 2; x <= width / 2 + 0.01f; x += 0.5f) {
            float w = std::sin(x / period + phase);
            float y = base + amp * (sharp ? std::fabs(w) : 0.5f + 0.5f * w) +
                      0.4f * std::sin(x / (period * 0.37f) + phase * 2);
            pts.push_back({x, y});
        }
        pts.push_back({width / 2, -below});
        return s.Polygon(pts);
    };
    // The far ridge goes first so that the near one covers its foot.
    s.Paint(ridge(3, 4, 6, 0.3f, stage == "Mars"), far);
    s.Paint(ridge(1, 3, 4.2f, 1.7f, false), near);
    if (stage == "Country")  // a few far trees on the hills
        for (int i = 0; i < 14; ++i) {
            float x = -width / 2 + 3 + i * 6.3f;
            // Repeats the near ridge's base 1, height 3, period 4.2 and phase 1.7 without its
            // small second wave, then sinks the tree by 0.3 m. If the near ridge changes, this
            // line must change with it, or the trees float or drown.
            float y = 1 + 3 * (0.5f + 0.5f * std::sin(x / 4.2f + 1.7f)) - 0.3f;
            s.Paint(s.Circle({x, y + 1.1f}, 0.7f), {86, 150, 70, 255});
            s.Paint(s.Box({x, y + 0.3f}, {0.1f, 0.4f}), {100, 80, 60, 255});
        }
    if (stage == "Mars")  // two moons
        s.Paint(s.Circle({-20, 13}, 1.2f), {255, 230, 210, 200})
            .Paint(s.Circle({14, 11}, 0.7f), {255, 220, 200, 180});
    return s.Done(stage == "Mars" ? "Dunes" : stage == "Cave" ? "Rocks" : "Hills", 0, 0);
}

// The cave's roof along the top of the view, stalactites hanging from it; pivot at the bottom.
Picture Ceiling() {
    constexpr float width = 70, height = 5;
    // The sheet starts at y = 0 and the rock fills its upper part, with a wavy edge between about
    // 3.55 and 4.45 m.
    Sheet s(-width / 2, 0, width, height, 8);
    std::vector<Vec2> pts{{-width / 2, height}};
    for (float x = -width / 2; x <= width / 2 + 0.01f; x += 0.25f)
        pts.push_back({x, height - 1.0f - 0.25f * std::sin(x * 0.7f) - 0.2f * std::sin(x * 1.9f)});
    pts.push_back({width / 2, height});
    const Rgba rock{54, 44, 66, 255};
    s.Shape(s.Polygon(pts), rock, 0.1f);
    for (int k = 0; k < 40; ++k) {  // stalactites of varied length
        const float x = -width / 2 + 1 + k * 1.7f + 0.8f * Hash(k, 3);
        // Multiplying two hashes makes short stalactites common and long ones rare. Lengths run
        // from 0.6 to just under 3 m, so the tips stay at least 1 m above the picture's lower
        // edge.
        const float len = 0.6f + 2.4f * Hash(k, 4) * Hash(k, 5);
        const float half = 0.2f + 0.25f * Hash(k, 6);
        // The root starts 0.2 m above the rock's mean edge at 4 m, so most of it overlaps the
        // roof.
        s.Shape(s.Polygon({{x - half, height - 0.8f},
                           {x + half, height - 0.8f},
                           {x + 0.05f, height - 1.0f - len},
                           {x - 0.05f, height - 1.0f - len}}),
                rock, 0.08f);
    }
    return s.Done("Ceiling", 0, 0);
}

// Decoration standing on the ground, pivot at its foot.
Picture Decor(const std::string& kind) {
    // The sheets below start at y = 0 and are centred on x = 0, which puts the pivot at the middle
    // of the lower edge.
    constexpr int ppu = 32;
    if (kind == "Tree") {
        Sheet s(-1.3f, 0, 2.6f, 3.6f, ppu);
        s.Shape(s.Polygon({{-0.16f, 0}, {0.16f, 0}, {0.12f, 1.6f}, {-0.12f, 1.6f}}), {126, 84, 50, 255});
        // The three circles are joined before drawing, so the rim follows the crown's outer edge
        // and not each circle. The crown comes after the trunk and hides its top, since it reaches
        // down to 1.4 m and the trunk ends at 1.6 m.
        s.Shape(uiart::Union(s.Circle({0, 2.3f}, 0.9f),
                             uiart::Union(s.Circle({-0.6f, 1.8f}, 0.6f), s.Circle({0.62f, 1.85f}, 0.62f))),
                {76, 160, 62, 255});
        for (Vec2 a : {Vec2{-0.3f, 2.5f}, Vec2{0.4f, 2.1f}, Vec2{-0.5f, 1.9f}})
            s.Paint(s.Circle(a, 0.1f), {230, 60, 50, 255});
        return s.Done(kind, 0, 0);
    }
    if (kind == "Bush") {
        Sheet s(-0.8f, 0, 1.6f, 0.95f, ppu);
        s.Shape(uiart::Union(s.Circle({-0.35f, 0.35f}, 0.35f),
                             uiart::Union(s.Circle({0.05f, 0.5f}, 0.42f), s.Circle({0.42f, 0.33f}, 0.32f))),
                {60, 140, 60, 255});
        return s.Done(kind, 0, 0);
    }
    if (kind == "Fence") {
        Sheet s(-1.1f, 0, 2.2f, 1.0f, ppu);
        const Rgba wood{214, 170, 110, 255};
        // Rails first, so that the posts cross in front of them.
        s.Shape(s.Box({0, 0.65f}, {1.05f, 0.06f}), wood).Shape(s.Box({0, 0.35f}, {1.05f, 0.06f}), wood);
        for (float x : {-0.9f, 0.0f, 0.9f})
            s.Shape(s.Polygon(
                        {{x - 0.08f, 0}, {x + 0.08f, 0}, {x + 0.08f, 0.82f}, {x, 0.92f}, {x - 0.08f, 0.82f}}),
                    wood);
        return s.Done(kind, 0, 0);
    }
    if (kind == "Rock") {
        Sheet s(-0.9f, 0, 1.8f, 1.1f, ppu);
        s.Shape(
            s.Polygon({{-0.85f, 0}, {-0.6f, 0.6f}, {-0.1f, 0.95f}, {0.5f, 0.8f}, {0.85f, 0.2f}, {0.8f, 0}}),
            {176, 92, 66, 255});
        s.Paint(s.Polygon({{-0.4f, 0.55f}, {-0.1f, 0.8f}, {0.2f, 0.6f}}), {204, 124, 96, 255});
        return s.Done(kind, 0, 0);
    }
    if (kind == "Antenna") {
        Sheet s(-0.7f, 0, 1.4f, 2.8f, ppu);
        const Rgba metal{200, 206, 216, 255};
        s.Shape(s.Polygon({{-0.4f, 0}, {0.4f, 0}, {0.06f, 1.7f}, {-0.06f, 1.7f}}), {150, 156, 170, 255});
        s.Shape(s.Polygon({{-0.6f, 2.5f}, {0.55f, 1.5f}, {0.62f, 1.8f}, {-0.3f, 2.65f}}), metal);
        s.Shape(s.Circle({0.2f, 2.25f}, 0.08f), {255, 80, 60, 255});
        return s.Done(kind, 0, 0);
    }
    if (kind == "Crystal") {
        Sheet s(-0.6f, 0, 1.2f, 1.6f, ppu);
        const Rgba glow{110, 220, 255, 255};
        s.Shape(s.Polygon({{-0.15f, 0}, {0.15f, 0}, {0.12f, 1.1f}, {0, 1.45f}, {-0.12f, 1.1f}}), glow);
        s.Shape(s.Polygon({{-0.45f, 0}, {-0.2f, 0}, {-0.25f, 0.7f}, {-0.45f, 0.85f}, {-0.5f, 0.6f}}),
                {150, 120, 255, 255});
        s.Shape(s.Polygon({{0.2f, 0}, {0.45f, 0}, {0.5f, 0.5f}, {0.38f, 0.7f}, {0.25f, 0.5f}}), glow);
        return s.Done(kind, 0, 0);
    }
    if (kind == "Stalagmite") {
        Sheet s(-0.6f, 0, 1.2f, 2.4f, ppu);
        s.Shape(s.Polygon({{-0.5f, 0}, {0.5f, 0}, {0.18f, 1.2f}, {0.02f, 2.2f}, {-0.15f, 1.1f}}),
                {120, 104, 136, 255});
        return s.Done(kind, 0, 0);
    }
    // Mushroom
    Sheet s(-0.7f, 0, 1.4f, 1.5f, ppu);
    s.Shape(s.Box({0, 0.4f}, {0.12f, 0.42f}, 0.06f), {230, 220, 200, 255});
    s.Shape(s.Polygon({{-0.62f, 0.75f}, {0.62f, 0.75f}, {0.45f, 1.15f}, {0, 1.35f}, {-0.45f, 1.15f}}),
            {80, 230, 170, 255});
    for (Vec2 a : {Vec2{-0.25f, 1.0f}, Vec2{0.2f, 1.1f}}) s.Paint(s.Circle(a, 0.08f), {220, 255, 240, 255});
    return s.Done("Mushroom", 0, 0);
}

// These names select the branch in Decor and also become the picture names. Mars and Cave both use
// the crystal.
std::vector<std::string> DecorKinds(const std::string& stage) {
    if (stage == "Mars") return {"Rock", "Antenna", "Crystal"};
    if (stage == "Cave") return {"Stalagmite", "Crystal", "Mushroom"};
    return {"Tree", "Bush", "Fence"};
}

// ------------------------------------------------------------------ cars

Picture Wheel(float radius, Rgba hub) {
    // The sheet fits the wheel exactly and has the pivot at the hub, so the picture turns about
    // its centre. Its 50 pixels per metre must match the car bodies, because DrawInterface copies
    // wheels onto bodies without scaling.
    Sheet s(-radius, -radius, 2 * radius, 2 * radius, 50);
    s.Shape(s.Circle({0, 0}, radius * 0.98f), {40, 40, 48, 255}, 0.04f);
    for (int k = 0; k < 12; ++k) {  // tread blocks
        float a = k * kPi / 6;
        Vec2 c{std::cos(a) * radius * 0.9f, std::sin(a) * radius * 0.9f};
        s.Paint(s.Circle(c, radius * 0.08f), {70, 70, 80, 255});
    }
    s.Shape(s.Circle({0, 0}, radius * 0.55f), hub, 0.03f);
    for (int k = 0; k < 5; ++k) {  // spokes show the turning
        // Five spokes at 72 degree steps. Their ends reach 0.48 + 0.07 = 0.55 of the radius,
        // exactly the hub's edge.
        float a = k * 2 * kPi / 5;
        s.Paint(
            s.Capsule({0, 0}, {std::cos(a) * radius * 0.48f, std::sin(a) * radius * 0.48f}, radius * 0.07f),
            Shade(hub, 0.6f));
    }
    s.Paint(s.Circle({0, 0}, radius * 0.14f), Shade(hub, 0.5f));
    return s.Done("Wheel", 0, 0);
}

// Returns the body first and the wheel second; DrawInterface picks them by that index, and the
// other cars keep the same order.
std::vector<Picture> Jeep() {
    Sheet s(-1.4f, -0.75f, 2.85f, 1.75f, 50);
    const Rgba paint{236, 150, 40, 255};
    // The arches are centred where the wheels sit and are 0.5 m in radius against the wheel's
    // 0.42, which leaves a gap of 0.08 m. The icon table in DrawInterface repeats these centres.
    auto arches = uiart::Union(s.Circle({-0.9f, -0.45f}, 0.5f), s.Circle({0.95f, -0.45f}, 0.5f));
    // Roll bar behind the seat, windscreen frame ahead of it.
    s.Shape(s.Capsule({-0.75f, 0.3f}, {-0.6f, 0.95f}, 0.05f), {70, 70, 80, 255});
    s.Shape(s.Capsule({-0.6f, 0.95f}, {-0.15f, 0.95f}, 0.05f), {70, 70, 80, 255});
    s.Paint(s.Polygon({{0.28f, 0.35f}, {0.5f, 0.35f}, {0.3f, 0.85f}, {0.2f, 0.85f}}), {170, 220, 255, 150});
    s.Shape(s.Capsule({0.45f, 0.35f}, {0.22f, 0.88f}, 0.04f), {70, 70, 80, 255});
    // Cutting the arches out of the hull, and not painting over them, leaves the space around the
    // wheels open in the picture.
    s.Shape(uiart::Minus(s.Polygon({{-1.3f, -0.35f},
                                    {1.25f, -0.35f},
                                    {1.35f, -0.1f},
                                    {1.3f, 0.15f},
                                    {0.5f, 0.35f},
                                    {-1.3f, 0.38f}}),
                         arches),
            paint, 0.05f);
    s.Paint(s.Box({-0.45f, 0.02f}, {0.42f, 0.2f}, 0.05f), Shade(paint, 0.85f));          // door
    s.Paint(s.Box({-0.2f, 0.1f}, {0.07f, 0.025f}), {60, 40, 30, 255});                   // handle
    s.Shape(s.Box({1.28f, 0.02f}, {0.06f, 0.06f}, 0.02f), {255, 240, 150, 255}, 0.02f);  // headlight
    s.Shape(s.Box({-1.32f, 0.05f}, {0.05f, 0.08f}, 0.02f), {230, 50, 40, 255}, 0.02f);   // tail light
    s.Shape(s.Capsule({0.05f, 0.35f}, {0.2f, 0.55f}, 0.035f), {40, 40, 48, 255});        // steering wheel
    return {s.Done("Body", 0, 0), Wheel(0.42f, {200, 200, 210, 255})};
}

std::vector<Picture> MonsterTruck() {
    Sheet s(-1.5f, -0.85f, 3.05f, 2.1f, 50);
    const Rgba paint{210, 50, 60, 255};
    // Radius 0.7 around a 0.62 m wheel, the same 0.08 m gap as on the jeep.
    auto arches = uiart::Union(s.Circle({-1.0f, -0.7f}, 0.7f), s.Circle({1.05f, -0.7f}, 0.7f));
    // Cab with an open window through which the driver shows.
    auto cab = s.Polygon({{-0.75f, 0.35f}, {0.45f, 0.35f}, {0.3f, 1.15f}, {-0.7f, 1.15f}});
    auto window = s.Polygon({{-0.6f, 0.45f}, {0.32f, 0.45f}, {0.2f, 1.03f}, {-0.58f, 1.03f}});
    // The window is cut from the cab first and then tinted with a low alpha. Tinting the solid cab
    // instead would leave body paint behind the glass.
    s.Shape(uiart::Minus(cab, window), Shade(paint, 0.9f), 0.05f);
    s.Paint(window, {170, 220, 255, 70});
    s.Shape(uiart::Minus(s.Polygon({{-1.45f, -0.4f}, {1.4f, -0.4f}, {1.45f, 0.3f}, {-1.45f, 0.4f}}), arches),
            paint, 0.05f);
    s.Paint(s.Box({0, -0.05f}, {1.35f, 0.05f}), {255, 220, 80, 255});  // stripe
    s.Shape(s.Box({1.4f, 0.15f}, {0.06f, 0.07f}, 0.02f), {255, 240, 150, 255}, 0.02f);
    s.Shape(s.Box({-1.0f, 0.55f}, {0.4f, 0.15f}, 0.03f), {80, 80, 92, 255});  // bed rail
    return {s.Done("Body", 0, 0), Wheel(0.62f, {240, 200, 60, 255})};
}

std::vector<Picture> Motorcycle() {
    Sheet s(-1.15f, -0.75f, 2.3f, 1.5f, 50);
    const Rgba paint{60, 110, 220, 255}, metal{170, 176, 190, 255};
    // The arm and the fork end at (-0.7, -0.35) and (0.72, -0.35), the wheel centres that the icon
    // table uses.
    s.Shape(s.Capsule({-0.7f, -0.35f}, {-0.05f, -0.05f}, 0.06f), metal);            // swing arm
    s.Shape(s.Capsule({0.72f, -0.35f}, {0.45f, 0.55f}, 0.06f), metal);              // fork
    s.Shape(s.Capsule({0.45f, 0.55f}, {0.25f, 0.72f}, 0.045f), {40, 40, 48, 255});  // handlebar
    s.Shape(s.Box({0.05f, -0.15f}, {0.22f, 0.14f}, 0.05f), {80, 84, 96, 255});      // engine
    s.Shape(
        s.Polygon(
            {{-0.75f, 0.05f}, {0.45f, 0.05f}, {0.55f, 0.3f}, {0.2f, 0.42f}, {-0.2f, 0.3f}, {-0.8f, 0.2f}}),
        paint, 0.05f);
    s.Shape(s.Box({-0.4f, 0.25f}, {0.35f, 0.06f}, 0.04f), {40, 36, 40, 255});            // seat
    s.Shape(s.Capsule({-0.75f, -0.2f}, {-1.05f, -0.05f}, 0.05f), {120, 120, 130, 255});  // exhaust
    s.Shape(s.Circle({0.58f, 0.38f}, 0.07f), {255, 240, 150, 255}, 0.02f);
    return {s.Done("Body", 0, 0), Wheel(0.38f, {190, 190, 200, 255})};
}

// ------------------------------------------------------------------ pick-ups and goal

std::vector<Picture> Pickups() {
    std::vector<Picture> out;
    {
        Sheet s(-0.4f, -0.5f, 0.8f, 1.0f, 50);
        s.Shape(s.Box({0, -0.05f}, {0.3f, 0.4f}, 0.06f), {220, 40, 40, 255});
        s.Shape(s.Box({0.12f, 0.42f}, {0.08f, 0.06f}, 0.02f), {240, 200, 60, 255}, 0.02f);
        // Ring is called on uiart directly, so its centre and sizes have to be converted to pixels
        // by hand.
        s.Paint(uiart::Ring(s.P({-0.08f, 0.4f}), s.L(0.1f), s.L(0.04f)), {60, 30, 30, 255});
        s.Paint(s.Capsule({-0.18f, -0.3f}, {0.18f, 0.2f}, 0.035f), {160, 20, 24, 255});
        s.Paint(s.Capsule({0.18f, -0.3f}, {-0.18f, 0.2f}, 0.035f), {160, 20, 24, 255});
        out.push_back(s.Done("FuelCan", 0, 0));
    }
    {
        Sheet s(-0.3f, -0.3f, 0.6f, 0.6f, 60);
        s.Shape(s.Circle({0, 0}, 0.28f), {255, 200, 40, 255}, 0.03f);
        s.Paint(uiart::Ring(s.P({0, 0}), s.L(0.19f), s.L(0.03f)), {220, 150, 20, 255});
        s.Paint(s.Box({0, 0}, {0.035f, 0.12f}, 0.02f), {255, 240, 160, 255});
        out.push_back(s.Done("Coin", 0, 0));
    }
    {
        Sheet s(-1.0f, 0, 2.0f, 6.2f, 32);
        const Rgba post{230, 230, 240, 255};
        s.Shape(s.Box({-0.8f, 2.8f}, {0.1f, 2.8f}), post).Shape(s.Box({0.8f, 2.8f}, {0.1f, 2.8f}), post);
        auto banner = s.Box({0, 5.3f}, {0.95f, 0.45f});
        s.Shape(banner, {250, 250, 250, 255}, 0.05f);
        // Ten columns 0.19 m apart fill the banner's 1.9 m, the first centred at -0.95 + 0.095 =
        // -0.855. Only squares with an odd column and row sum are painted; the others show the
        // white banner.
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i + j) % 2)
                    s.Paint(s.Box({-0.855f + i * 0.19f, 4.99f + j * 0.205f}, {0.095f, 0.1f}),
                            {30, 30, 34, 255});
        out.push_back(s.Done("Goal", 0, 0));
    }
    return out;
}

// ------------------------------------------------------------------ interface

constexpr int kIcon = 160;

// Interface pictures are laid out in pixels and their settings carry no pivot.
Picture Icon(std::string name, uiart::Painter& p) {
    return {std::move(name), p.image(), R"({"filterMode": "Bilinear", "pixelsPerUnit": 100})"};
}

std::vector<Picture> Interface() {
    using namespace uiart;
    std::vector<Picture> out;
    {  // gas: a tall pedal with an up arrow
        Painter p(kIcon, kIcon);
        p.Shape(Box({80, 80}, {52, 72}, 20), {70, 190, 90, 255}, 6);
        // Four bars at heights 38, 60, 82 and 104. The last one ends at 108, where the arrow
        // begins.
        for (int k = 0; k < 4; ++k) p.Paint(Box({80, 38.0f + k * 22}, {34, 4}, 3), {40, 120, 60, 255});
        p.Paint(Polygon({{80, 140}, {108, 108}, {52, 108}}), {255, 255, 255, 255});
        out.push_back(Icon("Gas", p));
    }
    {  // brake: a wide pedal
        Painter p(kIcon, kIcon);
        p.Shape(Box({80, 80}, {68, 50}, 20), {220, 70, 60, 255}, 6);
        for (int k = 0; k < 3; ++k) p.Paint(Box({80, 58.0f + k * 22}, {50, 4}, 3), {140, 40, 40, 255});
        p.Paint(Polygon({{80, 20}, {108, 50}, {52, 50}}), {255, 255, 255, 0});
        out.push_back(Icon("Brake", p));
    }
    {  // fuel pump
        Painter p(kIcon, kIcon);
        p.Shape(Box({70, 76}, {40, 58}, 10), {230, 60, 50, 255}, 6);
        p.Paint(Box({70, 104}, {26, 16}, 4), {250, 250, 250, 255});
        p.Shape(Capsule({110, 110}, {132, 90}, 6), {60, 60, 70, 255}, 3);
        p.Shape(Capsule({132, 90}, {132, 40}, 6), {60, 60, 70, 255}, 3);
        out.push_back(Icon("Fuel", p));
    }
    {
        Painter p(kIcon, kIcon);
        p.Shape(Circle({80, 80}, 68), {255, 200, 40, 255}, 6);
        p.Paint(Ring({80, 80}, 46, 8), {220, 150, 20, 255});
        p.Paint(Box({80, 80}, {9, 30}, 5), {255, 244, 170, 255});
        out.push_back(Icon("Coin", p));
    }
    {
        Painter p(kIcon, kIcon);
        p.Paint(Box({56, 80}, {14, 52}, 6), {255, 255, 255, 255})
            .Paint(Box({104, 80}, {14, 52}, 6), {255, 255, 255, 255});
        out.push_back(Icon("Pause", p));
    }
    {
        Painter p(kIcon, kIcon);
        // The shackle is a full ring drawn first; the lock's body reaches up to 102 and hides its
        // lower half.
        p.Shape(Ring({80, 100}, 30, 14), {200, 206, 220, 255}, 4);
        p.Shape(Box({80, 62}, {50, 40}, 10), {255, 200, 40, 255}, 6);
        p.Paint(Circle({80, 66}, 10), {90, 60, 20, 255});
        out.push_back(Icon("Lock", p));
    }
    // Stage views.
    struct View {
        const char* name;
        Rgba sky, far, ground;
    };
    for (const View& v :
         {View{"StageCountry", {237, 255, 165, 255}, {120, 190, 100, 255}, {90, 170, 60, 255}},
          View{"StageMars", {220, 170, 170, 255}, {200, 110, 90, 255}, {220, 110, 60, 255}},
          View{"StageCave", {42, 36, 48, 255}, {80, 66, 96, 255}, {140, 124, 152, 255}}}) {
        Painter p(220, 150);
        p.Gradient(v.sky, Lighter(v.sky, -20));
        // A shape can be any function that is negative inside. Here that is everything under the
        // wavy line, between 52 and 88 pixels high; the nearer ground tops out at 48, so a strip
        // of the far colour stays visible.
        p.Paint([](Vec2 q) { return q.y - (70 + 18 * std::sin(q.x / 22)); }, v.far);
        p.Paint([](Vec2 q) { return q.y - (40 + 8 * std::sin(q.x / 15 + 1)); }, v.ground);
        if (std::string(v.name) == "StageCave")
            p.Paint([](Vec2 q) { return (128 - 16 * std::fabs(std::sin(q.x / 9))) - q.y; }, v.far);
        out.push_back({v.name, p.image(), R"({"filterMode": "Bilinear", "pixelsPerUnit": 100})"});
    }
    // Cars for the chooser: the world pictures, scaled to fit an icon.
    return out;
}

}  // namespace

// Height of the line at x, by straight interpolation: between (0, 1) and (4, 3), x = 1 gives 1.5.
// Left and right of the line the end heights hold. The points must be in rising x and there must
// be at least one.
float Ground::HeightAt(float x) const {
    if (x <= points.front().first) return points.front().second;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        auto [ax, ay] = points[i];
        auto [bx, by] = points[i + 1];
        // The bx > ax test keeps a segment without width from dividing by zero. At a vertical step
        // the segment before it has already answered, so the earlier point's height counts.
        if (x <= bx) return bx > ax ? ay + (by - ay) * (x - ax) / (bx - ax) : by;
    }
    return points.back().second;
}

std::vector<Picture> DrawStage(const std::string& stage, const Ground& ground) {
    std::vector<Picture> out;
    for (size_t i = 0; i < ground.pieces.size(); ++i)
        out.push_back(GroundPiece(stage, ground, static_cast<int>(i), ground.pieces[i], ground.pieceWidth));
    for (const std::string& kind : DecorKinds(stage)) out.push_back(Decor(kind));
    out.push_back(Backdrop(stage));
    if (stage == "Cave") out.push_back(Ceiling());
    return out;
}

std::vector<Picture> DrawPickups() {
    return Pickups();
}

// The motorcycle is asked for as "Motorbike", while its interface icon is called IconMotorcycle.
std::vector<Picture> DrawCar(const std::string& car) {
    if (car == "MonsterTruck") return MonsterTruck();
    if (car == "Motorbike") return Motorcycle();
    return Jeep();
}

std::vector<Picture> DrawInterface() {
    std::vector<Picture> out = Interface();
    // The chooser's car icons: each car's body with its wheels, on a transparent square.
    struct Icon {
        const char* name;
        std::vector<Picture> parts;
        // Wheel height, back and front x, and radius repeat the numbers in the car functions, in
        // metres from the car's origin. ppu has to equal the density the cars are drawn at.
        float wheelY, back, front, radius, ppu;
    };
    for (Icon ic : {Icon{"IconJeep", Jeep(), -0.45f, -0.9f, 0.95f, 0.42f, 50},
                    Icon{"IconMonsterTruck", MonsterTruck(), -0.7f, -1.0f, 1.05f, 0.62f, 50},
                    Icon{"IconMotorcycle", Motorcycle(), -0.35f, -0.7f, 0.72f, 0.38f, 50}}) {
        const bb::Image& body = ic.parts[0].image;
        const bb::Image& wheel = ic.parts[1].image;
        // Where the body picture's pivot (the car's origin) sits: read back from its side file.
        float px = 0, py = 0;
        // The literal text must match what Settings writes, including Bilinear and 50. On a
        // mismatch px and py stay 0 and the wheels are placed from the body's lower left corner.
        std::sscanf(ic.parts[0].settings.c_str(),
                    R"({"filterMode": "Bilinear", "pixelsPerUnit": 50, "pivot": [%f, %f]})", &px, &py);
        // The pivot counts from the bottom but image rows count from the top, hence 1 - py.
        const int ox = static_cast<int>(std::lround(px * body.width)),
                  oy = static_cast<int>(std::lround((1 - py) * body.height));
        bb::Image image(body.width, body.height);
        auto blit = [&](const bb::Image& src, int left, int top) {
            for (int y = 0; y < src.height; ++y)
                for (int x = 0; x < src.width; ++x) {
                    auto c = src.GetPixel(x, y);
                    int tx = left + x, ty = top + y;
                    // Empty source pixels are skipped so that a wheel's corners don't wipe out the
                    // body, and whatever falls outside the body's picture is cut off.
                    if (!c.a || tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
                    auto d = image.GetPixel(tx, ty);
                    float a = c.a / 255.0f;
                    auto m = [a](uint8_t s, uint8_t t) {
                        // Mixes by the source's alpha: 200 with alpha 128 over an opaque 100 gives
                        // about 150. The larger of the two alphas is kept, so a faint pixel can't
                        // thin out a solid one.
                        return static_cast<uint8_t>(std::lround(s * a + t * (1 - a)));
                    };
                    image.SetPixel(tx, ty,
                                   {m(c.r, d.r), m(c.g, d.g), m(c.b, d.b),
                                    static_cast<uint8_t>(std::max<int>(c.a, d.a))});
                }
        };
        blit(body, 0, 0);
        // The wheels go on after the body and so lie in front of it. The offsets lead from the
        // wheel's centre to its upper left corner: for the jeep's back wheel, (-0.9 - 0.42) * 50 =
        // -66, which from ox = 70 puts its left side at column 4.
        for (float wx : {ic.back, ic.front})
            blit(wheel, ox + static_cast<int>(std::lround((wx - ic.radius) * ic.ppu)),
                 oy - static_cast<int>(std::lround((ic.wheelY + ic.radius) * ic.ppu)));
        out.push_back({ic.name, std::move(image), R"({"filterMode": "Bilinear", "pixelsPerUnit": 100})"});
    }
    return out;
}

}  // namespace carart
