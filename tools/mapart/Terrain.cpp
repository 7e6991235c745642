// The ground picture follows the scene's ground lines pixel for pixel: what a figure stands on is
// what the player sees. Each map fills the ground with its own material, layered by depth below
// the surface.
#include <algorithm>
#include <cmath>

#include "tools/mapart/MapArt.h"

namespace mapart {

namespace {

constexpr int kGroundPpu = 20;
constexpr float kHalfWidth = 36;  // pictures reach past the walls: a zoomed-out view sees beyond them
constexpr float kBottom = -14;

// Height of the ground at x and the line it belongs to; past the ends the end heights carry on.
float TopAt(const MapShapes& s, float x, const GroundLine** which) {
    float best = -1e9f;
    *which = nullptr;
    for (const GroundLine& l : s.lines) {
        float y;
        if (l.HeightAt(x, y) && y > best) {
            best = y;
            *which = &l;
        }
    }
    if (*which) return best;
    float nearest = 1e9f;
    for (const GroundLine& l : s.lines)
        for (auto [px, py] : {l.points.front(), l.points.back()})
            if (std::fabs(px - x) < nearest) {
                nearest = std::fabs(px - x);
                best = py;
                *which = &l;
            }
    return best;
}

int Cell(float v, float size) {
    return static_cast<int>(std::floor(v / size));
}

Rgba Brick(float x, float y, Rgba base) {
    int row = Cell(y, 0.25f);
    float shift = (row % 2) ? 0.25f : 0.0f;
    float bx = std::fmod(x + shift + 100, 0.5f), by = std::fmod(y + 100, 0.25f);
    if (bx < 0.05f || by < 0.05f) return Scale(base, 0.62);
    return Scale(base, 0.9 + 0.2 * Hash(Cell(x + shift, 0.5f), row));
}

Rgba CityGround(float x, float y, float depth) {
    if (y > 0.02f) {  // the raised terrace: a concrete cap on brick
        if (depth < 0.05f) return Rgb(214, 214, 222);
        if (depth < 0.2f) return Rgb(170, 170, 182);
        return Brick(x, y, Rgb(156, 78, 62));
    }
    depth = -y;  // the street runs on at its own level under ramps and terraces
    if (depth < 0.05f) return Rgb(176, 176, 188);  // kerb top
    if (depth < 0.15f) return Rgb(132, 132, 146);
    if (depth < 0.75f) {  // asphalt with the dashed centre line on its edge
        if (depth > 0.36f && depth < 0.46f && std::fmod(x + 100, 1.6f) < 0.9f) return Rgb(240, 212, 96);
        return Scale(Rgb(62, 64, 76), 0.92 + 0.16 * Hash(Cell(x, 0.1f), Cell(y, 0.1f)));
    }
    if (depth < 0.85f) return Rgb(44, 44, 56);
    float d = std::min(1.0f, (depth - 0.85f) / 6);  // concrete fading into the dark underground
    Rgba c = Mix(Rgb(92, 90, 104), Rgb(36, 32, 44), d);
    if (std::fabs(y + 2.6f) < 0.22f) c = Rgb(58, 96, 104);  // a water main
    if (std::fabs(y + 2.6f) < 0.08f) c = Rgb(88, 138, 146);
    if (Hash(Cell(x, 0.15f), Cell(y, 0.15f)) > 0.93f) c = Scale(c, 0.75);
    return c;
}

Rgba DesertGround(float x, float y, float depth) {
    if (depth < 0.06f) return Rgb(255, 240, 186);
    float n = Hash(Cell(x, 0.1f), Cell(y, 0.1f));
    if (depth < 0.35f) return Scale(Rgb(246, 206, 130), 0.96 + 0.08 * n);
    float d = std::min(1.0f, depth / 5);
    Rgba c = Mix(Rgb(232, 176, 104), Rgb(168, 102, 62), d);
    if (std::sin(y * 5.0f + std::sin(x * 0.4f) * 1.5f) > 0.93f) c = Scale(c, 0.86);  // strata
    if (n > 0.95f) c = Scale(c, 0.7);                                                // pebbles
    return c;
}

Rgba SnowGround(float x, float y, float depth, bool ice) {
    float n = Hash(Cell(x, 0.1f), Cell(y, 0.1f));
    if (ice) {
        if (depth < 0.05f) return Rgb(250, 254, 255);
        if (depth < 0.55f) {
            if (std::fmod(x * 2 + depth * 3 + 100, 1.4f) < 0.12f) return Rgb(236, 248, 255);
            return Scale(Rgb(178, 224, 244), 0.97 + 0.06 * n);
        }
        if (depth < 0.65f) return Rgb(120, 178, 214);
    } else {
        if (depth < 0.06f) return Rgb(255, 255, 255);
        if (depth < 0.28f) return Scale(Rgb(240, 246, 255), 0.98 + 0.04 * n);
        if (depth < 0.38f) return Rgb(200, 218, 240);
    }
    float d = std::min(1.0f, depth / 6);
    Rgba c = Mix(Rgb(104, 112, 138), Rgb(46, 50, 72), d);
    if (n > 0.985f) c = Mix(c, Rgb(226, 234, 248), 0.6);  // frost in the cracks
    if (std::sin(x * 1.3f + y * 2.1f) > 0.97f) c = Scale(c, 0.8);
    return c;
}

// The arena's floor: raked sand over stone footings, the centre line painted across its face and
// each half edged in its team's colour (red on the left, green on the right).
Rgba BattleGround(float x, float y, float depth) {
    float n = Hash(Cell(x, 0.1f), Cell(y, 0.1f));
    if (std::fabs(x) < 0.1f && depth < 0.9f) return depth < 0.06f ? Rgb(255, 255, 255) : Rgb(240, 240, 232);
    if (depth < 0.06f) return x < 0 ? Rgb(236, 92, 84) : Rgb(104, 212, 118);
    if (depth < 0.12f) return x < 0 ? Rgb(176, 50, 50) : Rgb(46, 150, 70);
    if (depth < 0.9f) {
        Rgba c = Scale(Rgb(222, 186, 132), 0.95 + 0.1 * n);
        if (std::fmod(x * 1.7f + depth * 4 + 100, 1.1f) < 0.08f) c = Scale(c, 0.9);  // rake marks
        return c;
    }
    if (depth < 1.0f) return Rgb(120, 96, 84);
    // stone footings in courses
    int row = Cell(y, 0.6f);
    float shift = (row % 2) ? 0.6f : 0.0f;
    float bx = std::fmod(x + shift + 120, 1.2f), by = std::fmod(y + 120, 0.6f);
    Rgba stone = Mix(Rgb(140, 124, 130), Rgb(62, 54, 70), std::min(1.0f, (depth - 1) / 8));
    if (bx < 0.06f || by < 0.06f) return Scale(stone, 0.6);
    return Scale(stone, 0.92 + 0.16 * Hash(Cell(x + shift, 1.2f), row));
}

Output Ground(const MapShapes& s) {
    float top = -1e9f;
    for (const GroundLine& l : s.lines)
        for (auto [px, py] : l.points) top = std::max(top, py);
    Picture pic(-kHalfWidth, kBottom, 2 * kHalfWidth, top + 0.5f - kBottom, kGroundPpu);
    pic.Paint([&](float x, float y) -> Rgba {
        const GroundLine* line;
        float depth = TopAt(s, x, &line) - y;
        if (depth < 0) return {};
        if (s.map == "MapCity") return CityGround(x, y, depth);
        if (s.map == "MapDesert") return DesertGround(x, y, depth);
        if (s.map == "MapBattle") return BattleGround(x, y, depth);
        return SnowGround(x, y, depth, line && line->name == "Ice");
    });
    return {"Ground", pic.image, pic.Settings(0, 0)};
}

// The piece in front of the left wall (its inner face at x = -24); the right wall shows it mirrored.
Output Edge(const std::string& map) {
    Picture pic(-36, kBottom, 12, 40, kGroundPpu);
    pic.Paint([&](float x, float y) -> Rgba {
        float in = x + 24;  // <= 0: how far behind the inner face
        float n = Hash(Cell(x, 0.1f), Cell(y, 0.1f));
        if (map == "MapCity") {  // a tall apartment block
            if (y > 21.5f) return {};
            if (y > 21.0f) return Rgb(40, 36, 60);
            if (in > -0.25f) return Rgb(120, 104, 150);  // corner pilaster
            if (in > -0.35f) return Rgb(50, 42, 72);
            float wx = std::fmod(-in + 99, 1.5f), wy = std::fmod(y + 99, 1.8f);  // 99: whole cells of both
            if (y > 1.2f && wx > 0.45f && wx < 1.15f && wy > 0.5f && wy < 1.45f) {
                bool lit = Hash(Cell(-in + 99, 1.5f), Cell(y + 99, 1.8f)) > 0.45f;
                if (wy < 0.6f) return Rgb(40, 36, 60);
                return lit ? (wy > 1.2f ? Rgb(255, 240, 170) : Rgb(255, 214, 120)) : Rgb(52, 58, 92);
            }
            return Scale(Rgb(84, 72, 112), 0.95 + 0.1 * n);
        }
        if (map == "MapBattle") {  // the arena's stone wall with a gate and battlements
            if (y > 13.6f || (y > 13 && std::fmod(x + 100, 1.2f) < 0.6f)) return {};
            if (in > -0.3f) return Rgb(196, 176, 168);  // the lit inner edge
            int row = Cell(y, 0.7f);
            float shift = (row % 2) ? 0.7f : 0.0f;
            float bx = std::fmod(x + shift + 100, 1.4f), by = std::fmod(y + 100, 0.7f);
            if (y < 4 && in < -1 && in > -4) {  // the gate, barred
                if (y > 3.7f) return Rgb(86, 70, 70);
                return std::fmod(-in + 100, 0.5f) < 0.12f ? Rgb(70, 64, 74) : Rgb(24, 20, 30);
            }
            Rgba c = Mix(Rgb(160, 140, 140), Rgb(96, 82, 96), std::clamp((14 - y) / 28, 0.0f, 1.0f));
            if (bx < 0.07f || by < 0.07f) return Scale(c, 0.65);
            return Scale(c, 0.92 + 0.14 * Hash(Cell(x + shift, 1.4f), row));
        }
        if (map == "MapDesert") {  // a sandstone cliff, its face wavering but never into the field
            float face = -0.15f - 0.35f * (0.5f + 0.5f * std::sin(y * 1.7f)) - 0.2f * Hash(0, Cell(y, 0.4f));
            float crest = 11.5f + 1.2f * std::sin(x * 0.7f) + 0.5f * std::sin(x * 2.3f);
            if (in > face || y > crest) return {};
            if (y > crest - 0.1f || in > face - 0.1f) return Rgb(255, 226, 160);
            Rgba c = Mix(Rgb(214, 140, 84), Rgb(150, 84, 56), std::clamp((12 - y) / 26, 0.0f, 1.0f));
            if (std::fmod(y + 0.3f * std::sin(x) + 100, 1.1f) < 0.12f) c = Scale(c, 0.8);
            if (n > 0.95f) c = Scale(c, 1.12);
            return c;
        }
        // a rock wall under a snow cap, icicles hanging off its ledges
        float face = -0.1f - 0.4f * Hash(0, Cell(y, 0.6f));
        float crest = 9.5f + 0.8f * std::sin(x * 0.9f);
        if (y > crest + 0.45f || in > face) return {};
        if (y > crest) return Rgb(250, 252, 255);
        float ledge = std::fmod(y + 100, 3.2f);
        if (ledge > 2.95f) return Rgb(240, 246, 255);
        if (ledge > 2.55f && in > -0.6f && std::fmod(-in * 9, 1.0f) < 0.55f &&
            (2.95f - ledge) < 0.4f * (1 - std::fmod(-in * 9, 1.0f)))
            return Rgb(200, 232, 250);
        Rgba c = Mix(Rgb(112, 122, 150), Rgb(62, 66, 92), std::clamp((10 - y) / 24, 0.0f, 1.0f));
        if (n > 0.93f) c = Scale(c, 1.2);
        return c;
    });
    return {"Edge", pic.image, pic.Settings(-30, 6)};
}

Output BlockPicture(const Block& b) {
    Picture pic(-b.width / 2, -b.height / 2, b.width, b.height, kGroundPpu);
    const float w = b.width / 2, h = b.height / 2;
    pic.Paint([&](float x, float y) -> Rgba {
        float fromTop = h - y, fromSide = w - std::fabs(x);
        float n = Hash(Cell(x, 0.1f), Cell(y, 0.1f));
        if (b.sprite == "Mesa") {
            if (fromTop < 0.06f || fromSide < 0.06f) return Rgb(255, 232, 170);
            Rgba c = Mix(Rgb(222, 150, 90), Rgb(160, 92, 60), std::clamp(fromTop / b.height, 0.0f, 1.0f));
            if (std::fmod(y + 0.2f * std::sin(x * 1.3f) + 100, 0.8f) < 0.09f) c = Scale(c, 0.8);
            return n > 0.95f ? Scale(c, 1.1) : c;
        }
        if (fromTop < 0.12f) return Rgb(60, 56, 80);  // roof ledge
        if (fromTop < 0.22f) return Rgb(196, 196, 210);
        if (fromSide < 0.08f) return Rgb(60, 56, 80);
        if (b.sprite == "Annex") {  // a corner shop with a striped awning
            if (fromTop < 0.5f) return (Cell(x, 0.35f) % 2) ? Rgb(236, 84, 72) : Rgb(250, 244, 236);
            if (fromTop < 0.56f) return Rgb(150, 46, 44);
            if (std::fabs(x - 0.6f) < 0.9f && y < h - 0.75f && y > -h + 0.15f)
                return (std::fabs(x - 0.6f) > 0.82f || y < -h + 0.23f) ? Rgb(60, 56, 80) : Rgb(126, 196, 220);
            if (std::fabs(x + 1.0f) < 0.35f && y < h - 0.7f) return Rgb(110, 66, 46);  // door
            return Brick(x, y, Rgb(204, 170, 120));
        }
        // a brick block with two storeys of windows
        float wx = std::fmod(x + w + 99, 1.25f), wy = std::fmod(y + h + 99, 1.5f);
        if (wx > 0.35f && wx < 0.95f && wy > 0.45f && wy < 1.2f && fromTop > 0.4f) {
            if (wy < 0.55f) return Rgb(226, 220, 210);
            return Hash(Cell(x + w + 99, 1.25f), Cell(y + h + 99, 1.5f)) > 0.4f ? Rgb(255, 222, 130)
                                                                                : Rgb(64, 76, 112);
        }
        return Brick(x, y, Rgb(150, 70, 58));
    });
    return {b.sprite, pic.image, pic.Settings(0, 0)};
}

}  // namespace

std::vector<Output> DrawTerrain(const MapShapes& shapes) {
    std::vector<Output> out{Ground(shapes), Edge(shapes.map)};
    for (const Block& b : shapes.blocks) out.push_back(BlockPicture(b));
    return out;
}

}  // namespace mapart
