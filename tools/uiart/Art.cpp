/*
 * Paints the menu icons, the map views and the ground strips, and returns them as lists of names
 * and pictures. Icon and map functions build distance shapes and hand them to a Painter of their
 * own; later shapes cover earlier ones, so the order of calls is the layering. Their coordinates
 * have y pointing up from the bottom edge. Ground strips skip the Painter and set pixels directly,
 * counting rows from the top. Scattered details come from a hash of coordinates, so they repeat
 * from run to run.
 */
#include "tools/uiart/Art.h"

#include <cmath>
#include <cstdint>

#include "tools/uiart/Painter.h"

namespace uiart {

namespace {

constexpr int kIcon = 160;
const Rgba kWhite{255, 255, 255, 255};

// Cheap repeatable noise in [0, 1).
float Hash(int x, int y) {
    // Unsigned arithmetic wraps, so large products and negative coordinates are well defined. The
    // low 16 bits over 65536 give at most 65535 / 65536, just under 1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

bb::Image Creator() {  // a painter's palette with a brush
    Painter p(kIcon, kIcon);
    // Two overlapping circles make the board and a third cuts the thumb hole. Joined as one shape,
    // they get a single rim with no line between them.
    Sdf palette = Minus(Union(Circle({74, 78}, 56), Circle({104, 60}, 34)), Circle({104, 50}, 14));
    p.Shape(palette, {236, 196, 140, 255});
    p.Shape(Circle({50, 104}, 11), {232, 72, 60, 255}, 3);
    p.Shape(Circle({80, 116}, 11), {255, 210, 63, 255}, 3);
    p.Shape(Circle({44, 70}, 11), {58, 168, 242, 255}, 3);
    p.Shape(Circle({66, 44}, 11), {60, 196, 92, 255}, 3);
    p.Shape(Capsule({92, 82}, {140, 138}, 7), {150, 96, 50, 255}, 4);
    p.Shape(Polygon({{78, 64}, {96, 76}, {88, 90}, {70, 76}}), {60, 66, 84, 255}, 4);
    return p.image();
}

bb::Image Customize() {  // a T-shirt with a star
    Painter p(kIcon, kIcon);
    Sdf shirt = Polygon({{44, 20},
                         {116, 20},
                         {116, 92},
                         {140, 80},
                         {152, 112},
                         {108, 138},
                         {94, 130},
                         {80, 126},
                         {66, 130},
                         {52, 138},
                         {8, 112},
                         {20, 80},
                         {44, 92}});
    p.Shape(shirt, {58, 168, 242, 255});
    std::vector<bb::Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 28 and 12. The first is at 90
        // degrees, (80, 98), so the star points up.
        float a = 3.14159265f / 2 + i * 3.14159265f / 5, r = i % 2 ? 12.0f : 28.0f;
        star.push_back({80 + r * std::cos(a), 70 + r * std::sin(a)});
    }
    p.Shape(Polygon(star), {255, 210, 63, 255}, 3);
    return p.image();
}

bb::Image Car() {
    Painter p(kIcon, kIcon);
    // Body and cabin are joined before painting, so the rim runs round the whole car and not
    // between them.
    p.Shape(Union(Box({80, 66}, {66, 22}, 12), Polygon({{42, 80}, {58, 118}, {108, 118}, {126, 80}})),
            {232, 72, 60, 255});
    p.Paint(Polygon({{56, 86}, {66, 110}, {80, 110}, {80, 86}}), {170, 220, 255, 255});
    p.Paint(Polygon({{88, 86}, {88, 110}, {102, 110}, {114, 86}}), {170, 220, 255, 255});
    p.Paint(Box({140, 70}, {5, 6}, 2), {255, 230, 140, 255});
    for (float x : {42.0f, 118.0f}) {
        p.Shape(Circle({x, 44}, 20), {40, 44, 60, 255});
        p.Paint(Circle({x, 44}, 8), {180, 188, 204, 255});
    }
    return p.image();
}

// The outline of a blade: it starts 22 from the hilt, is 18 wide and narrows to a point over its
// last 14. The hilt and tip must differ, as the direction is divided by their distance.
Sdf Sword(bb::Vec2 hilt, bb::Vec2 tip) {
    bb::Vec2 d = (tip - hilt) * (1.0f / (tip - hilt).Length());
    bb::Vec2 n{-d.y, d.x};
    bb::Vec2 base = hilt + d * 22;
    return Polygon({base + n * 9, tip - d * 14 + n * 9, tip, tip - d * 14 - n * 9, base - n * 9});
}

bb::Image Battle() {  // crossed swords
    Painter p(kIcon, kIcon);
    for (int side : {1, -1}) {
        // The second sword mirrors the first about x = 80 (30 becomes 130, 138 becomes 22) and is
        // painted over it.
        bb::Vec2 hilt{side > 0 ? 30.0f : 130.0f, 30}, tip{side > 0 ? 138.0f : 22.0f, 138};
        bb::Vec2 d = (tip - hilt) * (1.0f / (tip - hilt).Length());
        bb::Vec2 n{-d.y, d.x};
        p.Shape(Sword(hilt, tip), {214, 224, 238, 255});
        // The guard lies across the sword 22 from the hilt, where Sword starts the blade, and so
        // covers the blade's square end. Change both numbers together.
        p.Shape(Capsule(hilt + d * 22 + n * 20, hilt + d * 22 - n * 20, 6), {255, 196, 40, 255}, 4);
        p.Shape(Capsule(hilt, hilt + d * 18, 7), {150, 90, 44, 255}, 4);
    }
    return p.image();
}

bb::Image Shop() {  // a shopping bag
    Painter p(kIcon, kIcon);
    // The handle goes first, so the bag, whose top edge is at y = 104, hides the ring's lower
    // part.
    p.Shape(Ring({80, 108}, 26, 10), {190, 110, 30, 255});
    p.Shape(Polygon({{30, 22}, {130, 22}, {122, 104}, {38, 104}}), {255, 168, 40, 255});
    p.Paint(Circle({58, 92}, 6), {120, 60, 10, 255});
    p.Paint(Circle({102, 92}, 6), {120, 60, 10, 255});
    p.Paint(Box({80, 56}, {16, 16}, 4), {255, 236, 160, 255});
    return p.image();
}

bb::Image Close() {
    Painter p(kIcon, kIcon);
    // Paint and not Shape, which leaves the symbol plain white with no rim or highlight.
    p.Paint(Union(Capsule({46, 46}, {114, 114}, 14), Capsule({46, 114}, {114, 46}, 14)), kWhite);
    return p.image();
}

bb::Image Play() {
    Painter p(kIcon, kIcon);
    p.Paint(Polygon({{52, 30}, {134, 80}, {52, 130}}), kWhite);
    return p.image();
}

// ---- Map views ----

constexpr int kThumbW = 360, kThumbH = 220;

bb::Image City() {
    Painter p(kThumbW, kThumbH);
    p.Gradient({38, 48, 110, 255}, {246, 140, 90, 255});
    p.Paint(Circle({280, 120}, 34), {255, 214, 150, 255});
    // One height for each of the nine buildings in the loop below; keep the two counts equal.
    const float heights[] = {120, 160, 96, 190, 140, 110, 170, 124, 150};
    for (int i = 0; i < 9; ++i) {
        float x = 20 + i * 40.0f, h = heights[i];
        Rgba wall = Mix({44, 40, 84, 255}, {70, 62, 120, 255}, (i % 3) / 2.0f);
        // Buildings stand on the bottom edge, 38 wide at a pitch of 40, which leaves gaps of 2.
        p.Paint(Box({x, h / 2}, {19, h / 2}), wall);
        // Windows start above the road, which covers y up to 40, and stop 10 below the roof. A
        // height of 96 gives rows at 52 and 72. About two thirds are lit, chosen by the hash of
        // their position.
        for (float wy = 52; wy < h - 10; wy += 20)
            for (float wx : {x - 8, x + 8})
                if (Hash(static_cast<int>(wx), static_cast<int>(wy)) > 0.35f)
                    p.Paint(Box({wx, wy}, {4, 6}), {255, 220, 120, 255});
    }
    p.Paint(Box({180, 20}, {180, 20}), {60, 62, 72, 255});
    for (int i = 0; i < 9; ++i) p.Paint(Box({20 + i * 44.0f, 20}, {12, 2}), {240, 220, 120, 255});
    return p.image();
}

bb::Image Desert() {
    Painter p(kThumbW, kThumbH);
    p.Gradient({90, 170, 236, 255}, {255, 214, 150, 255});
    // The same circle grown by 10 makes a halo behind the sun.
    p.Paint(Circle({70, 160}, 30), {255, 244, 190, 255}, 10);
    p.Paint(Circle({70, 160}, 30), {255, 250, 220, 255});
    p.Paint(Polygon({{150, 60}, {220, 150}, {290, 60}}), {214, 150, 90, 255});
    // Dunes are the tops of big circles centred below the picture, reaching y = 90 and y = 80.
    p.Paint(Union(Circle({60, -40}, 130), Circle({300, -70}, 150)), {236, 186, 104, 255});
    p.Paint(Box({180, 18}, {180, 18}), {242, 204, 128, 255});
    Sdf cactus = Union(Capsule({250, 30}, {250, 110}, 12),
                       Union(Capsule({250, 64}, {228, 64}, 8), Capsule({228, 64}, {228, 92}, 8)));
    cactus = Union(cactus, Union(Capsule({250, 78}, {272, 78}, 8), Capsule({272, 78}, {272, 100}, 8)));
    // Grown by 3 in dark green, this forms the outline that the lighter cactus on the next line
    // leaves showing.
    p.Paint(cactus, {40, 110, 60, 255}, 3);
    p.Paint(cactus, {70, 160, 80, 255});
    return p.image();
}

bb::Image Snow() {
    Painter p(kThumbW, kThumbH);
    p.Gradient({120, 170, 226, 255}, {220, 236, 250, 255});
    p.Paint(Polygon({{-20, 40}, {100, 190}, {220, 40}}), {110, 130, 170, 255});
    p.Paint(Polygon({{140, 40}, {260, 170}, {380, 40}}), {90, 110, 150, 255});
    // The snow cap's outer corners lie on the mountain's slopes, so they must move with it: at x =
    // 72 the left slope is at 40 + 92 * 1.25 = 155.
    p.Paint(Polygon({{72, 155}, {100, 190}, {128, 155}, {112, 162}, {100, 150}, {86, 162}}), kWhite);
    p.Paint(Polygon({{232, 140}, {260, 170}, {288, 140}, {272, 147}, {260, 136}, {246, 147}}), kWhite);
    p.Paint(Union(Circle({80, -60}, 110), Circle({300, -80}, 130)), {236, 244, 252, 255});
    for (float x : {46.0f, 318.0f}) {
        p.Paint(Box({x, 36}, {5, 12}), {110, 70, 40, 255});
        p.Paint(Polygon({{x - 26, 44}, {x, 110}, {x + 26, 44}}), {40, 110, 80, 255});
        p.Paint(Polygon({{x - 12, 92}, {x, 110}, {x + 12, 92}}), kWhite);
    }
    // The second hash argument separates each flake's x, y and size. Radii run from 1.5 to just
    // under 3.5.
    for (int i = 0; i < 40; ++i)
        p.Paint(Circle({Hash(i, 1) * kThumbW, Hash(i, 2) * kThumbH}, 1.5f + 2 * Hash(i, 3)),
                {255, 255, 255, 200});
    return p.image();
}

// ---- Ground strips: a surface band over a body, a world unit tall ----

constexpr int kGroundW = 1600, kGroundH = 50;

Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

bb::Image Ground(Rgba surface, Rgba body, int surfaceDepth, float grain, bool stripes) {
    bb::Image img(kGroundW, kGroundH);
    for (int x = 0; x < kGroundW; ++x) {
        // The lower edge of the surface wavers by 0 to 2 rows, in steps 3 columns wide.
        int depth = surfaceDepth + static_cast<int>(3 * Hash(x / 3, 7));
        for (int y = 0; y < kGroundH; ++y) {
            // Noise is centred on 1: a grain of 0.12 gives factors from 0.94 to 1.06.
            float n = 1 - grain / 2 + grain * Hash(x, y);
            // The top row gets a steady highlight without noise. The body darkens with depth, down
            // to about 0.8 at row 49.
            Rgba c = y < depth ? Shade(surface, y == 0 ? 1.15f : n) : Shade(body, n * (1 - 0.004f * y));
            // Dashes 60 columns long with gaps of 60, three rows thick. They follow the wavering
            // edge: a depth of 6 puts them on rows 14 to 16.
            if (stripes && y >= depth + 8 && y <= depth + 10 && (x / 60) % 2 == 0) c = {236, 214, 110, 255};
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

}  // namespace

Pictures MenuIcons() {
    return {{"Creator", Creator()}, {"Customize", Customize()}, {"Car", Car()},  {"Battle", Battle()},
            {"Shop", Shop()},       {"Close", Close()},         {"Play", Play()}};
}

Pictures MapThumbnails() {
    return {{"MapCity", City()}, {"MapDesert", Desert()}, {"MapSnow", Snow()}};
}

Pictures MapGrounds() {
    return {{"MapCityGround", Ground({150, 150, 156, 255}, {64, 66, 76, 255}, 6, 0.12f, true)},
            {"MapDesertGround", Ground({246, 206, 130, 255}, {214, 160, 96, 255}, 8, 0.2f, false)},
            {"MapSnowGround", Ground({246, 250, 255, 255}, {120, 150, 190, 255}, 10, 0.08f, false)}};
}

}  // namespace uiart
