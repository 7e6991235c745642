// Props stand on the ground in front of the backdrops and behind everything that moves. They are
// painted like the figures: filled regions with a one-pixel outline and a shaded side.
#include <sstream>

#include "tools/mapart/MapArt.h"
#include "tools/spritegen/Canvas.h"

namespace mapart {

namespace {

using namespace spritegen;

// Canvases below are sized in pixels, so this density sets how large a prop stands in the world:
// the 104-pixel lamp is 4.16 units tall. Changing it resizes every prop.
constexpr int kPropPpu = 25;

// Renders the canvas and pairs it with its side-file text. The pivot is a fraction of the height
// measured from the bottom, so the fixed three pixels become about 0.029 for the 104-pixel lamp
// and about 0.136 for the 22-pixel hydrant. The pivot is halfway across, so a prop has to be
// centred on its foot.
Output Finish(const std::string& name, const Canvas& c) {
    std::ostringstream s;  // the foot of the picture sits two pixels into the ground
    s << R"({"filterMode": "Point", "pixelsPerUnit": )" << kPropPpu << R"(, "pivot": [0.5, )"
      << 3.0 / c.Height() << "]}";
    return {name, c.Render(), s.str()};
}

Output Lamp() {
    Canvas c(30, 104);
    int pole = c.AddTone(Tone::From(Rgb(70, 74, 96)));
    int glass = c.AddTone(Tone::From(Rgb(255, 226, 130), true));
    // The pole spans 13 to 17, centred on 15, half the canvas width, so the pivot falls under it
    // although the arm and glass reach out to the right.
    c.Fill(Box(13, 14, 17, 102), pole);
    c.Fill(Box(10, 96, 20, 102), pole);
    c.Fill(Box(13, 10, 27, 14), pole);
    c.Fill(RoundBox(19, 14, 28, 21, 2), glass);
    c.Fill(RoundBox(8, 6, 22, 11, 2), pole);
    return Finish("Lamp", c);
}

Output Hydrant() {
    Canvas c(18, 22);
    int red = c.AddTone(Tone::From(Rgb(222, 64, 56), true));
    c.Fill(RoundBox(5, 6, 13, 21, 2), red);
    c.Fill(RoundBox(3, 9, 15, 12, 1), red);
    c.Fill(Circle({9, 5}, 3.5), red);
    return Finish("Hydrant", c);
}

Output Bench() {
    Canvas c(48, 22);
    int wood = c.AddTone(Tone::From(Rgb(176, 112, 64), true));
    int iron = c.AddTone(Tone::From(Rgb(60, 60, 76)));
    c.Fill(Box(5, 12, 9, 21), iron);
    c.Fill(Box(39, 12, 43, 21), iron);
    c.Fill(Box(2, 10, 46, 14), wood);
    c.Fill(Box(3, 2, 45, 6), wood);
    c.Fill(Box(6, 5, 8, 11), iron);
    c.Fill(Box(40, 5, 42, 11), iron);
    return Finish("Bench", c);
}

Output Bin() {
    Canvas c(18, 26);
    int green = c.AddTone(Tone::From(Rgb(70, 150, 96), true));
    int lid = c.AddTone(Tone::From(Rgb(52, 110, 76)));
    c.Fill(Polygon({{3, 6}, {15, 6}, {14, 25}, {4, 25}}), green);
    c.Fill(RoundBox(2, 3, 16, 7, 1), lid);
    for (int x = 6; x <= 12; x += 3) c.MarkLine(x, 9, x, 22, Rgb(44, 100, 64));
    return Finish("Bin", c);
}

Output Sign() {
    Canvas c(26, 68);
    int pole = c.AddTone(Tone::From(Rgb(150, 156, 170)));
    int plate = c.AddTone(Tone::From(Rgb(58, 120, 210), true));
    c.Fill(Box(11, 14, 15, 67), pole);
    c.Fill(RoundBox(2, 2, 24, 18, 3), plate);
    c.MarkLine(7, 10, 17, 10, Rgb(250, 250, 255));
    // Both short strokes end at (17, 10), where the shaft ends too, which makes an arrow pointing
    // right.
    c.MarkLine(14, 7, 17, 10, Rgb(250, 250, 255));
    c.MarkLine(14, 13, 17, 10, Rgb(250, 250, 255));
    return Finish("Sign", c);
}

Output Crates() {
    Canvas c(42, 32);
    int wood = c.AddTone(Tone::From(Rgb(196, 140, 76), true));
    int dark = c.AddTone(Tone::Flat(Rgb(150, 98, 52)));
    c.Fill(Box(2, 12, 22, 31), wood);
    c.Fill(Box(21, 16, 40, 31), wood);
    // The upper crate's bottom at 13 overlaps the left crate's top at 12 by one pixel, so no gap
    // shows between them.
    c.Fill(Box(9, 2, 26, 13), wood);
    c.Recolour(Box(3, 21, 21, 22), dark);
    c.Recolour(Box(22, 23, 39, 24), dark);
    return Finish("Crates", c);
}

Output Antenna() {
    Canvas c(32, 52);
    int metal = c.AddTone(Tone::From(Rgb(160, 166, 184)));
    int dish = c.AddTone(Tone::From(Rgb(222, 226, 236), true));
    c.Fill(Box(14, 10, 17, 51), metal);
    c.Fill(Box(8, 44, 24, 51), metal);
    c.Fill(Box(6, 14, 26, 16), metal);
    c.Fill(Box(9, 22, 23, 24), metal);
    c.Fill(Ellipse({9, 34}, 6, 7), dish);
    c.Fill(Circle({16, 5}, 3), c.AddTone(Tone::From(Rgb(236, 70, 60), true)));
    return Finish("Antenna", c);
}

// Coordinates are laid out for a 40 by 76 canvas and multiplied by the scale, so one drawing
// serves both sizes. The canvas size is truncated to whole pixels: scale 0.6 gives 24 by 45, from
// 45.6.
Output Cactus(const std::string& name, double scale) {
    auto s = [scale](double v) { return v * scale; };
    Canvas c(static_cast<int>(s(40)), static_cast<int>(s(76)));
    int green = c.AddTone(Tone::From(Rgb(72, 160, 84), true));
    int flower = c.AddTone(Tone::From(Rgb(244, 120, 150), true));
    c.Fill(Capsule({s(20), s(10)}, {s(20), s(74)}, s(6)), green);
    // Each arm is two capsules sharing an elbow point, here (8, 44) before scaling. The second one
    // runs to a smaller y, which is upwards on the canvas. Move both elbow ends together or the
    // arm comes apart.
    c.Fill(Capsule({s(20), s(44)}, {s(8), s(44)}, s(4)), green);
    c.Fill(Capsule({s(8), s(44)}, {s(8), s(24)}, s(4)), green);
    c.Fill(Capsule({s(20), s(36)}, {s(32), s(36)}, s(4)), green);
    c.Fill(Capsule({s(32), s(36)}, {s(32), s(18)}, s(4)), green);
    c.Fill(Circle({s(20), s(5)}, s(3)), flower);
    // The spacing scales with the plant, so the small cactus keeps the same pattern. At scale 1
    // the marks fall at 14, 21 and so on to 63.
    for (double y = s(14); y < s(70); y += s(7))
        c.Mark(static_cast<int>(s(20)), static_cast<int>(y), Rgb(40, 110, 56));
    return Finish(name, c);
}

Output Rock() {
    Canvas c(36, 22);
    int stone = c.AddTone(Tone::From(Rgb(176, 130, 100), true));
    c.Fill(Polygon({{2, 21}, {6, 8}, {14, 3}, {24, 4}, {32, 10}, {34, 21}}), stone);
    c.MarkLine(14, 8, 18, 14, Rgb(130, 92, 72));
    return Finish("Rock", c);
}

Output Skull() {
    Canvas c(22, 14);
    int bone = c.AddTone(Tone::From(Rgb(244, 236, 214), true));
    c.Fill(Ellipse({9, 7}, 7, 6), bone);
    c.Fill(Box(12, 8, 20, 12), bone);
    c.Mark(7, 6, Rgb(60, 40, 36));
    c.Mark(8, 6, Rgb(60, 40, 36));
    c.MarkLine(14, 10, 19, 10, Rgb(150, 130, 110));
    return Finish("Skull", c);
}

// Laid out for a 60 by 112 canvas and scaled like the cactus; scale 0.65 gives 39 by 72, from
// 72.8.
Output PineTree(const std::string& name, double scale) {
    auto s = [scale](double v) { return v * scale; };
    Canvas c(static_cast<int>(s(60)), static_cast<int>(s(112)));
    int trunk = c.AddTone(Tone::From(Rgb(112, 74, 52)));
    int green = c.AddTone(Tone::From(Rgb(46, 118, 92), true));
    int snow = c.AddTone(Tone::From(Rgb(244, 250, 255), true));
    c.Fill(Box(s(26), s(90), s(34), s(111)), trunk);
    for (int tier = 0; tier < 4; ++tier) {
        // Tiers step down by 22 while each is 36 tall, so a tier begins 14 above the foot of the
        // one before and no gap opens. Before scaling, the first spans 4 to 40 with half-width 12
        // and the last 70 to 106 with half-width 27, leaving the trunk showing down to 111.
        double top = s(4 + tier * 22), foot = s(40 + tier * 22), half = s(12 + tier * 5);
        c.Fill(Polygon({{s(30), top}, {s(30) + half, foot}, {s(30) - half, foot}}), green);
        // The half-width grows evenly from the tip, so corners at 45% of both height and
        // half-width lie exactly on the tier's slopes. The middle point at 35% notches the cap's
        // lower edge. On the first tier at scale 1 the corners are at y = 20.2 and the notch at
        // 16.6.
        c.Recolour(Polygon({{s(30), top},
                            {s(30) + half * 0.45, top + (foot - top) * 0.45},
                            {s(30), top + (foot - top) * 0.35},
                            {s(30) - half * 0.45, top + (foot - top) * 0.45}}),
                   snow);
    }
    return Finish(name, c);
}

Output Snowman() {
    Canvas c(32, 48);
    int snow = c.AddTone(Tone::From(Rgb(246, 250, 255), true));
    int coal = c.AddTone(Tone::From(Rgb(50, 50, 64)));
    int scarf = c.AddTone(Tone::From(Rgb(220, 70, 70), true));
    c.Fill(Circle({16, 35}, 11), snow);
    c.Fill(Circle({16, 17}, 8), snow);
    // The head reaches down to 25 and the body up to 24, so the scarf from 24 to 27 lies over the
    // join.
    c.Fill(Box(9, 24, 23, 27), scarf);
    c.Fill(Box(10, 2, 22, 9), coal);
    c.Fill(Box(7, 8, 25, 10), coal);
    c.Mark(13, 15, Rgb(30, 30, 40));
    c.Mark(19, 15, Rgb(30, 30, 40));
    c.MarkLine(16, 18, 20, 19, Rgb(240, 140, 50));
    c.Mark(16, 32, Rgb(30, 30, 40));
    c.Mark(16, 37, Rgb(30, 30, 40));
    return Finish("Snowman", c);
}

// The arena's centre line, standing up from the floor: a dashed white band with a marker on top.
Output CentreLine() {
    Canvas c(14, 330);
    int white = c.AddTone(Tone::From(Rgb(250, 250, 246)));
    int marker = c.AddTone(Tone::From(Rgb(255, 214, 60), true));
    // Dashes are 14 long with gaps of 10. The first starts at 20, level with the marker's lower
    // tip, and the last at 308, ending at 322 inside the 330-pixel canvas.
    for (int y = 20; y < 326; y += 24) c.Fill(Box(5, y, 9, y + 14), white);
    c.Fill(Polygon({{7, 2}, {12, 12}, {7, 20}, {2, 12}}), marker);
    return Finish("CentreLine", c);
}

// A team's banner on a pole.
Output Banner(const std::string& name, Rgba colour) {
    Canvas c(40, 130);
    int pole = c.AddTone(Tone::From(Rgb(120, 112, 130)));
    int cloth = c.AddTone(Tone::From(colour, true));
    int trim = c.AddTone(Tone::From(Rgb(250, 226, 120)));
    c.Fill(Box(18, 6, 22, 129), pole);
    c.Fill(Circle({20, 5}, 3.5), trim);
    // The lower edge rises from 70 at the corners to 60 in the middle, which cuts a swallowtail
    // centred on the pole at x = 20.
    c.Fill(Polygon({{6, 14}, {34, 14}, {34, 70}, {20, 60}, {6, 70}}), cloth);
    c.Fill(Box(5, 12, 35, 16), trim);
    c.MarkShape(Circle({20, 36}, 6), Rgb(250, 246, 236));
    return Finish(name, c);
}

}  // namespace

// Picks the set by the map's code name. A name that matches none of the tests gets the snow props,
// so a new map needs its own branch before the last return. Names within a set must differ, since
// each one names an output under the same map folder.
std::vector<Output> DrawProps(const std::string& map) {
    if (map == "MapCity") return {Lamp(), Hydrant(), Bench(), Bin(), Sign(), Crates(), Antenna()};
    if (map == "MapBattle")
        return {CentreLine(), Banner("BannerRed", Rgb(214, 44, 44)), Banner("BannerGreen", Rgb(44, 170, 64))};
    if (map == "MapDesert") return {Cactus("Cactus", 1.0), Cactus("CactusSmall", 0.6), Rock(), Skull()};
    return {PineTree("Pine", 1.0), PineTree("PineSmall", 0.65), Snowman()};
}

}  // namespace mapart
