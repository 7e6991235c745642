/*
 * Paints the small effect and marker pictures and returns them with their names. Two techniques
 * are used: blood, the icon and the flags are built from shapes on a Canvas with shaded tones,
 * while spark, flame, smoke and ice compute colour and alpha pixel by pixel. The painters are
 * independent of each other, and DrawEffects calls them in turn to gather the list.
 */
#include "tools/spritegen/Effects.h"

#include <algorithm>
#include <cmath>

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/Noise.h"

namespace spritegen {

namespace {

constexpr double kPi = 3.14159265358979323846;

bb::Image BloodDrop() {
    Canvas c(8, 8);
    c.SetShadeDepth(2);
    c.Fill(Circle({4, 4}, 3.1), c.AddTone(Tone::From(Rgb(196, 20, 28), true)));
    c.Mark(3, 2, Rgb(250, 150, 150));
    return c.Render();
}

// Seven arms spaced evenly round the centre, with noise shifting the angle, reach and thickness of
// each. They are merged into one shape and filled once, so the splat is shaded as a single blob
// instead of as overlapping pieces.
bb::Image BloodSplat() {
    Canvas c(16, 16);
    c.SetShadeDepth(2);
    const int red = c.AddTone(Tone::From(Rgb(178, 14, 24)));
    Shape blob = Ellipse({8, 8.5}, 4.2, 3.6);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + Noise(i, 0, 41) * 0.6;
        const double r = 4.5 + Noise(i, 1, 41) * 2.2;
        const Vec tip{8 + std::cos(a) * r, 8.5 + std::sin(a) * r};
        blob = Union(blob, Capsule({8, 8.5}, tip, 0.8 + Noise(i, 2, 41)));
        blob = Union(blob, Circle(tip, 1.1));
    }
    c.Fill(blob, red);
    c.Mark(6, 6, Rgb(230, 90, 90));
    c.Mark(7, 6, Rgb(230, 90, 90));
    return c.Render();
}

// Radial glow: colour from the centre outwards, alpha falling to 0 at radius r.
template <typename ColourAt>
bb::Image Glow(int size, ColourAt colourAt) {
    // The callback receives pixel centres. At size 8 they run from 0.5 to 7.5, so the middle, 4,
    // falls between two pixels and a symmetric formula gives a symmetric picture.
    bb::Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) img.SetPixel(x, y, colourAt(x + 0.5, y + 0.5));
    }
    return img;
}

bb::Image Spark() {
    return Glow(8, [](double x, double y) {
        const double dx = std::abs(x - 4);
        const double dy = std::abs(y - 4);
        const double core = std::max(0.0, 1 - std::hypot(dx, dy) / 2.0);
        // A four-pointed cross: the first factor keeps pixels within one unit of an axis, the
        // second fades them along it. At (0.5, 3.5) this gives 0.5 * (1 - 3.5 / 4.2) = 0.083 and
        // an alpha of 28, while the corner at (0.5, 0.5) gets nothing.
        const double ray =
            std::max(0.0, 1 - std::min(dx, dy) / 1.0) * std::max(0.0, 1 - std::max(dx, dy) / 4.2);
        const double a = std::clamp(core * 1.6 + ray * 1.3, 0.0, 1.0);
        if (a <= 0.02) return Rgba{};
        return WithAlpha(Mix(Rgb(255, 180, 40), Rgb(255, 255, 220), std::min(1.0, core * 1.5)),
                         static_cast<int>(std::lround(a * 255)));
    });
}

bb::Image Flame() {
    return Glow(16, [](double x, double y) {
        // A teardrop: round at the bottom, pointed at the top.
        const double cy = 10.0;
        const double dy = y - cy;
        // Below the centre the half-width stays 5.5 and the falling `vy` term rounds the bottom.
        // Above it the width shrinks evenly to zero nine pixels up: at y 5.5 it is 2.75.
        const double width = dy > 0 ? 5.5 : 5.5 * std::max(0.0, 1 + dy / 9.0);
        // The floor of 0.01 avoids dividing by zero above the tip, where the width is 0.
        const double dx = std::abs(x - 8) / std::max(width, 0.01);
        const double vy = dy > 0 ? dy / 5.0 : -dy / 9.0;
        const double d = std::hypot(dx, vy);
        if (d >= 1) return Rgba{};
        const double t = std::clamp(d, 0.0, 1.0);
        // Pale yellow in the core, orange-yellow at 0.45 and red-orange at the rim. Both blends
        // meet at the same colour, so no ring shows at the switch.
        const Rgba colour = t < 0.45 ? Mix(Rgb(255, 250, 200), Rgb(255, 210, 70), t / 0.45)
                                     : Mix(Rgb(255, 210, 70), Rgb(240, 96, 30), (t - 0.45) / 0.55);
        // Stays fully opaque until t is about 0.44, close to where the core colour ends, then
        // fades to nothing at the edge.
        const double a = std::clamp((1 - t) * 1.8, 0.0, 1.0);
        return WithAlpha(colour, static_cast<int>(std::lround(a * 255)));
    });
}

bb::Image Smoke() {
    return Glow(16, [](double x, double y) {
        const double n = SmoothNoise(x, y, 3.0, 77);
        // Noise varies the radius from pixel to pixel, from 6.5 at n = 0 to 8 at n = 1, which
        // breaks up the round outline.
        const double d = std::hypot(x - 8, y - 8) / (6.5 + n * 1.5);
        if (d >= 1) return Rgba{};
        const double a = std::pow(1 - d, 1.1) * (0.7 + 0.3 * n) * 1.3;
        const Rgba colour = Mix(Rgb(168, 168, 176), Rgb(112, 112, 122), y / 16.0);
        // Scaled to 230 rather than 255, so even the densest smoke lets a little of the background
        // through.
        return WithAlpha(colour, static_cast<int>(std::lround(std::clamp(a, 0.0, 1.0) * 230)));
    });
}

// A tile of ice laid over a frozen part: translucent blue with frost cracks and glints.
bb::Image FreezeOverlay() {
    constexpr int kSize = 32;
    bb::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double n = SmoothNoise(x, y, 6.0, 91);
            Rgba c = Mix(Rgb(150, 210, 250), Rgb(210, 240, 255), n);
            // Diagonal sheen from the upper left, the light's side.
            const double sheen = std::max(0.0, 1 - std::abs((x + y) - 14.0) / 3.0);
            c = Mix(c, Rgb(255, 255, 255), sheen * 0.5);
            // WithAlpha narrows to a byte without clamping, so these weights must not add up to
            // more than 255. At n = 1 with full sheen they reach 230.
            img.SetPixel(x, y, WithAlpha(c, static_cast<int>(std::lround(120 + 50 * n + 60 * sheen))));
        }
    }
    // Frost cracks.
    const Rgba crack = Rgb(240, 250, 255, 220);
    auto line = [&](double x0, double y0, double x1, double y1) {
        // One more step than the longer side, so no pixel gaps appear: from (4, 26) to (12, 18)
        // the span is 8, giving 9 steps and 10 points. The extra one also keeps the division below
        // valid for a line of zero length.
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            img.SetPixel(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t), crack);
        }
    };
    // The first three cracks meet at (12, 18) and the next two at (26, 21), which makes them
    // branch; move such a shared point in each call that uses it.
    line(4, 26, 12, 18);
    line(12, 18, 11, 11);
    line(12, 18, 19, 16);
    line(22, 30, 26, 21);
    line(26, 21, 31, 19);
    line(20, 4, 24, 9);
    // Glints.
    for (Vec g : {Vec{7, 7}, Vec{25, 12}, Vec{15, 25}}) {
        const int gx = static_cast<int>(g.x);
        const int gy = static_cast<int>(g.y);
        img.SetPixel(gx, gy, Rgb(255, 255, 255, 255));
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            img.SetPixel(gx + dx, gy + dy, Rgb(255, 255, 255, 200));
        }
    }
    return img;
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at -90
// degrees, which points up because y grows downwards.
Shape Star(Vec c, double outer, double inner) {
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(points);
}

bb::Image SuperIcon() {
    Canvas c(16, 16);
    c.SetShadeDepth(2);
    c.Fill(Circle({8, 8}, 6.9), c.AddTone(Tone::From(Rgb(206, 40, 60))));
    const int star = c.AddTone(Tone::From(Rgb(255, 214, 64), true));
    c.ToneOf(star).outline = Rgb(120, 52, 20);
    // A five-pointed star reaches further up than down: 6.2 against about 5.0 here. Centring it at
    // 8.4 instead of 8 spans roughly 2.2 to 13.4 and so balances it on the disc.
    c.Fill(Star({8, 8.4}, 6.2, 2.8), star);
    c.Mark(7, 5, Rgb(255, 250, 210));
    return c.Render();
}

// Team colours, one per team 1..9, far enough apart to tell at a glance.
constexpr Rgba kTeamColours[9] = {Rgb(214, 44, 44),  Rgb(40, 96, 220),  Rgb(44, 170, 64),
                                  Rgb(240, 196, 30), Rgb(146, 64, 200), Rgb(244, 128, 24),
                                  Rgb(30, 190, 200), Rgb(236, 96, 170), Rgb(60, 60, 66)};

// Digits 1..9 in a 5 x 7 grid, rows from the top.
constexpr const char* kDigits[9][7] = {
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."},
};

// A team's flag: a pole and a cloth in the team colour carrying the team number in white with a
// dark rim, big enough to read above a figure's head at the default camera.
bb::Image TeamFlag(int team) {
    Canvas c(24, 24);
    c.SetShadeDepth(2);
    c.Fill(Box(1, 1, 3, 23), c.AddTone(Tone::From(Rgb(150, 150, 156))));
    // `team` must be 1 to 9: it indexes both the colour table and the digit table with no range
    // check.
    const Rgba colour = kTeamColours[team - 1];
    const int cloth = c.AddTone(Tone::From(colour));
    // The right edge dips from x 23 in to 20.5 halfway down, giving the cloth a swallow-tail
    // notch.
    c.Fill(Polygon({{3, 1}, {23, 1}, {20.5, 7.5}, {23, 14}, {3, 14}}), cloth);
    c.ToneOf(cloth).outline = Rgb(colour.r / 3, colour.g / 3, colour.b / 3);
    const Rgba rim = Rgb(24, 24, 30);
    const Rgba ink = Rgb(255, 255, 255);
    const int x0 = 9, y0 = 4;
    // Answers false outside the 5 by 7 grid, which lets the rim pass ask about neighbours beyond
    // the digit's edge without reading past the table.
    auto inked = [&](int x, int y) {
        return x >= 0 && x < 5 && y >= 0 && y < 7 && kDigits[team - 1][y][x] == '#';
    };
    // Covers one cell more than the digit on each side. A blank cell becomes rim if one of its
    // eight neighbours is ink, so diagonal strokes are enclosed too.
    for (int y = -1; y <= 7; ++y)
        for (int x = -1; x <= 5; ++x) {
            if (inked(x, y)) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touches = touches || inked(x + dx, y + dy);
            if (touches) c.Mark(x0 + x, y0 + y, rim);
        }
    // The digit fills columns 9 to 13 and rows 4 to 10 of the flag; with its rim it stays inside
    // the cloth.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (inked(x, y)) c.Mark(x0 + x, y0 + y, ink);
    return c.Render();
}

}  // namespace

std::vector<std::pair<std::string, bb::Image>> DrawEffects() {
    std::vector<std::pair<std::string, bb::Image>> out = {
        {"BloodDrop", BloodDrop()}, {"BloodSplat", BloodSplat()}, {"Spark", Spark()},
        {"Flame", Flame()},         {"Smoke", Smoke()},           {"FreezeOverlay", FreezeOverlay()},
        {"SuperIcon", SuperIcon()},
    };
    // Adds "FlagTeam1" to "FlagTeam9" after the seven fixed sprites, 16 entries in total. The
    // bounds match the two nine-entry tables that TeamFlag indexes.
    for (int team = 1; team <= 9; ++team) out.emplace_back("FlagTeam" + std::to_string(team), TeamFlag(team));
    return out;
}

}  // namespace spritegen
