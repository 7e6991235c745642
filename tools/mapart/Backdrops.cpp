// Layered backdrops: a sky that travels with the camera, and bands of scenery that lag behind it
// by their depth. Far layers lean towards the sky's colour, near ones are darker and richer.
#include <algorithm>
#include <cmath>

#include "tools/mapart/MapArt.h"

namespace mapart {

namespace {

// Layers span 80 units, which makes them 800 pixels wide at this scale.
constexpr int kLayerPpu = 10;
// Layers run from x = -40 to 40 and reach down to y = -8, so scenery functions must also colour
// points below zero.
constexpr float kLayerHalfWidth = 40, kLayerBottom = -8;

// floor keeps cells even across zero: -0.5 with size 1 gives cell -1, where a plain cast would
// give 0 and merge the two cells around the origin.
int Cell(float v, float size) {
    return static_cast<int>(std::floor(v / size));
}

// A gradient in a few flat bands, as pixel skies are painted.
Rgba Banded(Rgba top, Rgba bottom, float t, int bands = 14) {
    // With 14 bands, floor yields 0 to 13 for t below 1, and dividing by 13 spreads the weights
    // from 0 for the first band to 1 for the last. bands must be above 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return Mix(top, bottom, std::floor(t * bands) / (bands - 1));
}

// Paints one layer by asking colourAt for the colour at each point, in world units with y going
// up. An empty colour marks a spot the layer does not cover.
Output Layer(const std::string& name, float height, const std::function<Rgba(float, float)>& colourAt) {
    Picture pic(-kLayerHalfWidth, kLayerBottom, 2 * kLayerHalfWidth, height - kLayerBottom, kLayerPpu);
    pic.Paint(colourAt);
    return {name, pic.image, pic.Settings(0, 0)};
}

// Buildings side by side: each column of `width` gets a height from the seed.
struct Skyline {
    // Widths and heights are drawn between these limits. The seed fixes the widths, seed + 1 the
    // heights and seed + 2 the roof tanks, so two skylines need seeds at least 3 apart to avoid
    // sharing them.
    float minW, maxW, minH, maxH;
    int seed;
    // Height of the building at x, its left edge and width.
    float At(float x, float* left = nullptr, float* w = nullptr) const {
        // Starts one unit outside the layer, then adds up widths until the building holding x is
        // found. Every pixel repeats the same walk and gets the same answer because Hash depends
        // only on i and the seed. A change to the width limits moves all buildings further right
        // too.
        float edge = -kLayerHalfWidth - 1;
        for (int i = 0; i < 200; ++i) {
            float bw = minW + (maxW - minW) * Hash(i, seed);
            if (x < edge + bw) {
                if (left) *left = edge;
                if (w) *w = bw;
                return minH + (maxH - minH) * Hash(i, seed + 1);
            }
            edge += bw;
        }
        // Reached only if 200 buildings end before x. left and w are then not set, so callers
        // should give them starting values, as CityBuildings does.
        return 0;
    }
};

Rgba CityBuildings(float x, float y, const Skyline& s, Rgba wall, Rgba lit, float haze, Rgba sky) {
    float left = 0, w = 1;
    float h = s.At(x, &left, &w);
    // The tank depends on the building's left edge, so all of its pixels agree. It is 0.9 wide,
    // centred 30 percent along the roof, and adds 0.9 to the height in those columns only.
    float tank =
        (Hash(Cell(left, 1), s.seed + 2) > 0.6f && std::fabs(x - left - w * 0.3f) < 0.45f) ? 0.9f : 0;
    if (y > h + tank) return {};
    Rgba c = wall;
    if (y > h)
        c = Scale(wall, 0.8);  // a water tank on the roof
    else if (x - left < 0.2f)
        c = Scale(wall, 1.18);  // lit edge of each block
    else if (h - y < 0.2f)
        c = Scale(wall, 0.75);  // roof line
    else {
        // Splits the wall into cells of 0.8 by 0.9 measured from the building's left edge, each
        // with a window of 0.3 by 0.4. Windows close to the right edge or the ground are dropped,
        // and the hash decides for a whole cell whether it is lit.
        float wx = std::fmod(x - left, 0.8f), wy = std::fmod(y + 99, 0.9f);  // 99: whole rows
        if (wx > 0.3f && wx < 0.6f && wy > 0.3f && wy < 0.7f && x - left < w - 0.3f && y > 0.5f &&
            Hash(Cell(x - left, 0.8f) + Cell(left, 1), Cell(y + 99, 0.9f) + s.seed) > 0.55f)
            c = lit;
    }
    // Haze is mixed in last so that lit windows fade along with the walls: 0.45 for the far row,
    // 0.12 for the nearer one.
    return Mix(c, sky, haze);
}

// Returns an empty colour outside the tree, which lets callers test the alpha to see whether the
// tree was hit. The trunk takes the lowest 0.3 of size and the tip is at 2.4 times size.
Rgba Pine(float x, float y, float cx, float base, float size, Rgba green, Rgba snow) {
    float dx = std::fabs(x - cx), up = y - base;
    if (up < 0 || up > size * 2.4f) return {};
    if (up < size * 0.3f) return dx < size * 0.12f ? Rgb(92, 64, 48) : Rgba{};
    float t = (up - size * 0.3f) / (size * 2.1f);  // 0 at the lowest tier, 1 at the tip
    float tier = std::fmod(t * 3, 1.0f);           // three tiers, each wider at its foot
    // The first factor narrows the whole tree, the second each tier. In units of size, the half
    // width starts at 0.825, shrinks to about 0.38 at the top of the first tier, then jumps back
    // to about 0.64 for the second.
    float half = size * (0.75f - 0.5f * t) * (1.1f - 0.45f * tier);
    if (dx > half) return {};
    // Snow covers the top 22 percent of each tier and stops short of its sides, leaving a green
    // edge.
    return tier > 0.78f && dx < half * 0.8f ? snow : green;
}

std::vector<Output> City() {
    const Rgba skyTop = Rgb(38, 48, 110), skyLow = Rgb(246, 140, 90);
    std::vector<Output> out;
    // Heights reach 8.5 plus a 0.9 tank, which stays under the layer's 12, so no roof is cropped.
    out.push_back(Layer("Far", 12, [=](float x, float y) {
        return CityBuildings(x, y, {2, 4, 3.5f, 8.5f, 11}, Rgb(70, 62, 120), Rgb(255, 220, 150), 0.45f,
                             Rgb(200, 120, 110));
    }));
    out.push_back(Layer("Mid", 8, [=](float x, float y) {
        return CityBuildings(x, y, {2.5f, 5, 2, 5.5f, 23}, Rgb(52, 46, 92), Rgb(255, 214, 120), 0.12f,
                             skyLow);
    }));
    out.push_back(Layer("Near", 4, [=](float x, float y) -> Rgba {
        // street trees and a low fence along the far pavement
        float cx = std::round(x / 5) * 5 + 1.5f * (Hash(Cell(x + 2.5f, 5), 3) - 0.5f);
        float r = 0.8f + 0.3f * Hash(Cell(x + 2.5f, 5), 4);
        float dx = x - cx, dy = y - 1.9f;
        if (dx * dx + dy * dy * 1.4f < r * r)
            return (dy > 0.3f && dx < 0) ? Rgb(70, 120, 88) : Rgb(44, 86, 70);
        if (std::fabs(dx) < 0.12f && y < 1.6f) return Rgb(64, 44, 40);
        // Posts 0.1 wide every half unit, joined by a rail between 0.6 and 0.75. Adding 100 keeps
        // fmod positive for negative x.
        if (y < 0.9f && (std::fmod(x + 100, 0.5f) < 0.1f || (y > 0.6f && y < 0.75f))) return Rgb(36, 34, 52);
        if (y < 0.1f) return Rgb(36, 34, 52);
        return {};
    }));
    // Added empty and filled through out.back() below, so nothing else may be pushed in between.
    out.push_back({"Sky", {}, {}});
    Picture sky(-24, -7, 48, 22, 8);
    sky.Paint([=](float x, float y) -> Rgba {
        float sx = x - 8, sy = y - 6.5f;
        float d = std::sqrt(sx * sx + sy * sy);
        if (d < 2.2f)
            return std::fmod(sy + 10, 0.6f) < 0.12f && sy < 0 ? Rgb(255, 178, 110) : Rgb(255, 218, 150);
        // Cells of 0.25 are 2 by 2 pixels at 8 pixels per unit, so each star is a small square.
        if (y > 9 && Hash(Cell(x, 0.25f), Cell(y, 0.25f)) > 0.985f) return Rgb(255, 250, 220);
        // The gradient starts at the picture's top edge, y = 15, and reaches the low colour at y =
        // -4; Banded clamps what lies below.
        return Banded(skyTop, skyLow, (15 - y) / 19);
    });
    out.back().image = sky.image;
    out.back().settings = sky.Settings(0, 4);
    return out;
}

std::vector<Output> Desert() {
    const Rgba skyTop = Rgb(90, 170, 236), skyLow = Rgb(255, 214, 150);
    std::vector<Output> out;
    out.push_back(Layer("Far", 12, [=](float x, float y) -> Rgba {
        // mesas and buttes with flat tops and steep sides
        struct Mesa {
            float x0, x1, h;
        };
        const Mesa mesas[] = {{-34, -21, 5.5f}, {-9, -6.5f, 8}, {-4, 3, 4}, {11, 22, 6.5f}, {28, 31, 7.5f}};
        // The first mesa in the table that covers the point wins, so the table's order settles any
        // overlap.
        for (const Mesa& m : mesas) {
            float slope = 0.7f + 0.3f * std::sin(y * 3);
            // The sides spread downwards by 0.35 per unit, varied by the wavy slope. At y = 0 the
            // mesa 8 high is about 1.96 wider on each side than at its top.
            float lo = m.x0 - (m.h - y) * 0.35f * slope, hi = m.x1 + (m.h - y) * 0.35f * slope;
            if (y < m.h && x > lo && x < hi) {
                Rgba c = x < (lo + hi) / 2 - 0.3f ? Rgb(222, 150, 120) : Rgb(196, 124, 110);
                if (m.h - y < 0.2f) c = Rgb(240, 182, 140);
                if (std::fmod(y + 100, 1.3f) < 0.12f) c = Scale(c, 0.92);
                return Mix(c, skyLow, 0.35f);
            }
        }
        if (y < 0.6f + 0.3f * std::sin(x * 0.3f)) return Mix(Rgb(230, 170, 110), skyLow, 0.4f);
        return {};
    }));
    out.push_back(Layer("Mid", 6, [=](float x, float y) -> Rgba {
        float crest = 2.2f + 1.3f * std::sin(x * 0.16f) + 0.7f * std::sin(x * 0.41f + 1);
        // The derivative of crest. Where it is positive the dune rises to the right, so that side
        // faces the sun on the left and gets the lighter sand. It has to change along with the
        // crest formula.
        float slope = 1.3f * 0.16f * std::cos(x * 0.16f) + 0.7f * 0.41f * std::cos(x * 0.41f + 1);
        // saguaro silhouettes on the ridges
        float cx = std::round(x / 9) * 9 + 2;
        // The crest formula again, taken at the cactus's own x so that its foot is level, and
        // lowered by 0.2 to sink it into the sand. Keep both in step.
        float base = 2.2f + 1.3f * std::sin(cx * 0.16f) + 0.7f * std::sin(cx * 0.41f + 1) - 0.2f;
        float dx = x - cx, up = y - base;
        // Trunk, right arm and its link, then left arm and its link.
        bool cactus = (std::fabs(dx) < 0.25f && up > 0 && up < 2.2f) ||
                      (std::fabs(dx - 0.6f) < 0.18f && up > 0.9f && up < 1.7f) ||
                      (dx > 0 && dx < 0.6f && std::fabs(up - 0.95f) < 0.16f) ||
                      (std::fabs(dx + 0.55f) < 0.18f && up > 1.2f && up < 1.9f) ||
                      (dx < 0 && dx > -0.55f && std::fabs(up - 1.25f) < 0.16f);
        // Tested before the crest check because a cactus stands above the sand. The hash uses the
        // slot, so a cactus appears whole or not at all.
        if (cactus && Hash(Cell(cx, 9), 5) > 0.35f) return Rgb(96, 128, 76);
        if (y > crest) return {};
        if (crest - y < 0.12f) return Rgb(255, 226, 160);
        return slope > 0 ? Rgb(236, 178, 104) : Rgb(214, 150, 90);
    }));
    out.push_back({"Sky", {}, {}});
    Picture sky(-24, -7, 48, 22, 8);
    sky.Paint([=](float x, float y) -> Rgba {
        float sx = x + 10, sy = y - 10;
        float d = std::sqrt(sx * sx + sy * sy);
        if (d < 1.6f) return Rgb(255, 252, 226);
        if (d < 2.3f) return Mix(Banded(skyTop, skyLow, (15 - y) / 19), Rgb(255, 246, 200), 0.5f);
        // a few flat pixel clouds
        float cy = std::fmod(y + 100, 4.5f), cx = std::fmod(x + 3 * Cell(y, 4.5f) + 100, 13.0f);
        // The bracketed condition counts as 0 or 1, so a cloud is 0.4 thick with a hump of 0.8
        // between cx 2 and 5.
        if (y > 5 && cy > 2 && cy < 2.4f + 0.4f * (cx > 2 && cx < 5) && cx > 0.5f && cx < 6.5f)
            return Rgb(250, 248, 240);
        return Banded(skyTop, skyLow, (15 - y) / 19);
    });
    out.back().image = sky.image;
    out.back().settings = sky.Settings(0, 4);
    return out;
}

std::vector<Output> Snow() {
    const Rgba skyTop = Rgb(120, 170, 226), skyLow = Rgb(220, 236, 250);
    std::vector<Output> out;
    out.push_back(Layer("Far", 16, [=](float x, float y) -> Rgba {
        struct Peak {
            float x, h;
        };
        const Peak peaks[] = {{-31, 10}, {-17, 13.5f}, {-4, 9}, {8, 14.5f}, {22, 11}, {35, 12.5f}};
        // Keeps the highest slope at this x, so the nearest tall peak hides those behind it. The
        // very low start ensures that on is set after the first peak.
        float best = -1e9f;
        const Peak* on = nullptr;
        for (const Peak& p : peaks) {
            float h = p.h - std::fabs(x - p.x) * 0.85f;
            if (h > best) best = h, on = &p;
        }
        if (y > best) return {};
        bool lit = x < on->x;
        // The snow line lies about 3.2 below the summit. The sine makes it wavy and the hash
        // roughens it in columns of 0.3.
        float cap = on->h - 3.2f + 0.5f * std::sin(x * 3.1f) + 0.4f * Hash(Cell(x, 0.3f), 1);
        Rgba c = y > cap ? (lit ? Rgb(250, 252, 255) : Rgb(204, 218, 240))
                         : (lit ? Rgb(120, 136, 176) : Rgb(96, 110, 150));
        return Mix(c, skyLow, 0.3f);
    }));
    out.push_back(Layer("Mid", 8, [=](float x, float y) -> Rgba {
        float hill = 2.4f + 1.2f * std::sin(x * 0.2f) + 0.5f * std::sin(x * 0.53f + 2);
        // Looks at the neighbouring slots as well, because a pine can be wider than its 2.6 unit
        // slot and would otherwise be cut at the border.
        for (float k = -1; k <= 1; ++k) {
            float cx = (std::round(x / 2.6f) + k) * 2.6f + 0.8f * (Hash(Cell(x / 2.6f + k, 1), 7) - 0.5f);
            if (Hash(static_cast<int>(std::round(cx)), 8) < 0.35f) continue;
            // The hill formula at the trunk's x, lowered by 0.3 to root the tree; it must follow
            // any change to hill.
            float base = 2.4f + 1.2f * std::sin(cx * 0.2f) + 0.5f * std::sin(cx * 0.53f + 2) - 0.3f;
            Rgba p = Pine(x, y, cx, base, 0.9f + 0.5f * Hash(Cell(cx, 1), 9), Rgb(60, 106, 110),
                          Rgb(226, 238, 250));
            if (p.a) return Mix(p, skyLow, 0.25f);
        }
        if (y > hill) return {};
        return hill - y < 0.1f ? Rgb(255, 255, 255) : Rgb(216, 230, 246);
    }));
    out.push_back(Layer("Near", 4, [=](float x, float y) -> Rgba {
        float drift = 0.9f + 0.5f * std::sin(x * 0.45f) + 0.2f * std::sin(x * 1.3f);
        float cx = std::round(x / 7) * 7 + 3;
        float base = 0.9f + 0.5f * std::sin(cx * 0.45f) + 0.2f * std::sin(cx * 1.3f) - 0.2f;
        Rgba p = Pine(x, y, cx, base, 0.8f, Rgb(40, 84, 80), Rgb(236, 244, 252));
        if (p.a && Hash(Cell(cx, 7), 3) > 0.3f) return p;
        if (y > drift) return {};
        return drift - y < 0.1f ? Rgb(255, 255, 255) : Rgb(198, 216, 238);
    }));
    out.push_back({"Sky", {}, {}});
    Picture sky(-24, -7, 48, 22, 8);
    sky.Paint([=](float x, float y) -> Rgba {
        float sx = x - 11, sy = y - 9;
        if (sx * sx + sy * sy < 1.5f * 1.5f) return Rgb(255, 252, 240);
        // A cell of 0.125 is exactly one pixel at 8 pixels per unit, so these are single white
        // dots.
        if (Hash(Cell(x, 0.125f), Cell(y, 0.125f)) > 0.992f) return Rgb(255, 255, 255);
        return Banded(skyTop, skyLow, (15 - y) / 19);
    });
    out.back().image = sky.image;
    out.back().settings = sky.Settings(0, 4);
    return out;
}

// An arena at night: floodlit tiers of a packed crowd under a deep sky, the barrier round the floor
// hung with boards.
std::vector<Output> Arena() {
    const Rgba skyTop = Rgb(20, 24, 62), skyLow = Rgb(92, 74, 132);
    std::vector<Output> out;
    // Returns the colour of a spectator at a point, or an empty colour for gaps and free seats,
    // which the caller fills. Both stands use it with different seeds so that their crowds differ.
    auto crowd = [](float x, float y, float rowHeight, int seed) -> Rgba {
        int row = Cell(y, rowHeight), seat = Cell(x + (row % 2) * 0.2f, 0.4f);
        // Odd rows are shifted by half a seat. 100 is a whole number of seats and of the row
        // heights used, 0.4 and 0.5, so these offsets line up with the cells found above.
        float sx = std::fmod(x + (row % 2) * 0.2f + 100, 0.4f), sy = std::fmod(y + 100, rowHeight);
        if (sx > 0.08f && sx < 0.32f && sy > rowHeight * 0.35f) {
            const Rgba shirts[] = {Rgb(214, 60, 56), Rgb(60, 170, 84),  Rgb(230, 210, 90),
                                   Rgb(90, 120, 210), Rgb(236, 236, 240), Rgb(180, 90, 170)};
            float h = Hash(seat, row + seed);
            if (h < 0.15f) return {};  // an empty seat
            if (sy > rowHeight * 0.78f) return Rgb(230, 176, 140);  // heads
            // The remainder keeps the index within the six shirts even if h were 1.
            return shirts[static_cast<int>(h * 6) % 6];
        }
        return {};
    };
    out.push_back(Layer("Far", 13, [=](float x, float y) -> Rgba {
        // the far side of the bowl: hazy tiers of crowd up to a rim of arches, two floodlight masts
        float rim = 9.5f + 0.6f * std::cos(x * 0.06f);
        // Masts are tested first so that they stand in front of the tiers and rise above the rim.
        for (float mast : {-14.0f, 14.0f}) {
            if (std::fabs(x - mast) < 0.15f && y < 12.2f) return Rgb(60, 56, 86);
            if (std::fabs(x - mast) < 1.2f && y > 11.6f && y < 12.6f)
                return std::fmod(x + 100, 0.4f) < 0.3f ? Rgb(255, 250, 220) : Rgb(90, 86, 110);
        }
        if (y > rim + 1.2f) return {};
        if (y > rim) {  // arches along the rim
            float ax = std::fmod(x + 100, 1.6f) - 0.8f, ay = y - rim;
            // Cuts openings out of the wall: a circle of radius 0.5 centred 0.4 above the rim,
            // flat below 0.2, repeated every 1.6 units.
            if (ax * ax + (ay - 0.4f) * (ay - 0.4f) < 0.25f && ay > 0.2f) return {};
            return Mix(Rgb(110, 96, 126), skyLow, 0.4f);
        }
        if (std::fmod(y + 100, 2.4f) < 0.2f) return Mix(Rgb(100, 88, 116), skyLow, 0.5f);  // aisles
        Rgba c = crowd(x, y, 0.4f, 31);
        // Muted twice, first towards a dark tone to calm the shirts, then towards the sky for
        // distance.
        if (c.a) return Mix(Mix(c, Rgb(70, 62, 90), 0.55f), skyLow, 0.5f);
        return Mix(Rgb(64, 56, 86), skyLow, 0.5f);
    }));
    out.push_back(Layer("Mid", 4, [=](float x, float y) -> Rgba {
        // the front of the near stands: a wall with a row of heads and waving arms along its top
        float top = 3.2f;
        if (y > top + 0.5f) return {};
        if (y > top) {
            // Adding 0.25 starts the strip halfway up a row of 0.5, so heads show just above the
            // wall.
            Rgba c = crowd(x, y - top + 0.25f, 0.5f, 57);
            return c.a ? Mix(c, Rgb(56, 48, 72), 0.45f) : Rgba{};
        }
        if (y > top - 0.2f) return Rgb(132, 116, 134);
        if (std::fmod(x + 100, 3.0f) < 0.1f) return Rgb(50, 42, 62);
        return Scale(Rgb(74, 64, 88), 0.96 + 0.08 * Hash(Cell(x, 0.2f), Cell(y, 0.2f)));
    }));
    out.push_back(Layer("Near", 1.2f, [=](float x, float y) -> Rgba {
        // the barrier round the floor: dark padded boards with a pale rail
        if (y > 0.95f) return {};
        if (y > 0.85f) return Rgb(200, 196, 210);
        float board = std::fmod(x + 100, 4.0f);
        if (board < 0.08f) return Rgb(30, 28, 42);
        Rgba c = Rgb(46, 44, 68);
        if (y > 0.35f && y < 0.55f && board > 1.2f && board < 2.8f) c = Rgb(86, 82, 112);  // a board's panel
        return y < 0.1f ? Scale(c, 0.7) : c;
    }));
    out.push_back({"Sky", {}, {}});
    Picture sky(-24, -7, 48, 22, 8);
    sky.Paint([=](float x, float y) -> Rgba {
        for (float lx : {-14.0f, 14.0f}) {  // the floodlights' glow
            float dx = x - lx, dy = y - 12;
            float d = std::sqrt(dx * dx + dy * dy);
            // The glow's weight is 0.5 at the lamp and falls to 0 at radius 4, so it ends without
            // an edge. Its x positions match the masts in the far layer.
            if (d < 4) return Mix(Banded(skyTop, skyLow, (15 - y) / 19), Rgb(170, 170, 210), (4 - d) / 8);
        }
        return Banded(skyTop, skyLow, (15 - y) / 19);  // the floodlights drown the stars
    });
    out.back().image = sky.image;
    out.back().settings = sky.Settings(0, 4);
    return out;
}

}  // namespace

// Every set comes back in the order Far, Mid, Near, Sky. Any name other than the three tested gets
// the snow scene, a misspelt one included.
std::vector<Output> DrawBackdrops(const std::string& map) {
    if (map == "MapCity") return City();
    if (map == "MapDesert") return Desert();
    if (map == "MapBattle") return Arena();
    return Snow();
}

}  // namespace mapart
