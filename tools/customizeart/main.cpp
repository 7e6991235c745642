// Writes the pictures of the customize parts (heads, hand pieces, footwear):
//   customizeart OUT_DIR [--stamp FILE]
// OUT_DIR/Customizes/NAME.png for every part, drawn at 100 pixels per unit about its centre (a
// side file gives both), lit from the top left and outlined. The same picture is the part's icon.
// Heads are drawn over a 0.44 x 0.48 head, hand pieces over a 0.18 hand with the arm above, footwear
// over a 0.3 x 0.16 foot whose toes point to +x.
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

// Scales the colour and leaves alpha alone, which matters because Finish finds the edges by alpha.
// Bright factors stop at 255: red 214 at 1.35 would be 288.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

constexpr Rgba kOutline{34, 28, 36, 255};

// A picture painted in centred coordinates (pixels, y up), shape by shape, back to front.
class Painter {
public:
    // The picture has to start out transparent, since Finish takes alpha 0 to mean that nothing
    // was painted there.
    Painter(int w, int h) : img_(w, h), w_(w), h_(h) {}

    // Fills where inside(x, y) holds; the colour is lit by the point's place in the shape's box
    // (-1..1 on both axes about (cx, cy) over radius r): brighter at the top left.
    void Fill(const std::function<bool(float, float)>& inside, Rgba colour, float cx, float cy, float r,
              float light = 0.35f) {
        // Tests each pixel of the picture, so a shape may lie partly outside and is simply cut
        // off. A hit replaces the pixel without blending, which is why the order of the calls
        // decides what is in front.
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px) {
                // Samples the pixel's centre and flips y. In a picture 52 wide and 56 high, the
                // first pixel is at (-25.5, 27.5).
                const float x = px + 0.5f - w_ / 2.0f, y = h_ / 2.0f - (py + 0.5f);
                if (!inside(x, y)) continue;
                // With light 0.35 the factor is 1.385 at the box's top left corner and 0.615 at
                // its bottom right; light 0 gives a flat colour. r is a divisor and must not be 0.
                const float u = (x - cx) / r, v = (y - cy) / r;
                img_.SetPixel(px, py, Shade(colour, 1.0f + light * (-0.5f * u + 0.6f * v)));
            }
    }
    // The edge is hard: a pixel is either in or out by its centre, with no smoothing.
    void Circle(float cx, float cy, float r, Rgba c, float light = 0.35f) {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c, cx, cy,
             r, light);
    }
    // Lit over the larger of the two radii, so the shading keeps the same slope along both axes.
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c, float light = 0.35f) {
        Fill(
            [=](float x, float y) {
                const float u = (x - cx) / rx, v = (y - cy) / ry;
                return u * u + v * v <= 1;
            },
            c, cx, cy, std::max(rx, ry), light);
    }
    // A box with rounded corners of radius rad.
    void Box(float x0, float y0, float x1, float y1, Rgba c, float rad = 0, float light = 0.3f) {
        Fill(
            [=](float x, float y) {
                if (x < x0 || x > x1 || y < y0 || y > y1) return false;
                // qx and qy tell how far the point lies beyond the inner box that is rad smaller
                // on each side; both are 0 in the middle, so only corners are trimmed. For the box
                // from (-20, -20) to (20, 18) with rad 5, the point (19.5, 17.5) gives 4.5 and
                // 4.5, and 40.5 > 25 leaves it out.
                const float qx = std::max({x0 + rad - x, x - (x1 - rad), 0.0f});
                const float qy = std::max({y0 + rad - y, y - (y1 - rad), 0.0f});
                return qx * qx + qy * qy <= rad * rad;
            },
            c, (x0 + x1) / 2, (y0 + y1) / 2, std::max(x1 - x0, y1 - y0) / 2, light);
    }
    void Polygon(std::vector<std::pair<float, float>> pts, Rgba c, float light = 0.3f) {
        // The mean of the corners and the farthest corner serve only the lighting. Starting r at 1
        // keeps the division in Fill sound for tiny shapes.
        float cx = 0, cy = 0, r = 1;
        for (auto [x, y] : pts) cx += x / pts.size(), cy += y / pts.size();
        for (auto [x, y] : pts) r = std::max(r, std::hypot(x - cx, y - cy));
        Fill(
            [pts](float x, float y) {
                bool in = false;
                // Even-odd test: the point is inside if a ray towards +x crosses an odd number of
                // edges, so notched outlines work and the direction of the corners doesn't matter.
                // Level edges fail the first condition, which also rules out a division by zero.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const auto [xi, yi] = pts[i];
                    const auto [xj, yj] = pts[j];
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
                }
                return in;
            },
            c, cx, cy, r, light);
    }
    // A thick segment with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c, float light = 0.2f) {
        Fill(
            [=](float x, float y) {
                const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
                // t is the nearest place on the segment, held to 0..1, and that is what rounds the
                // ends. If both ends coincide, t is 0 and the line becomes a dot of diameter
                // width.
                const float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0;
                const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
                return ex * ex + ey * ey <= width * width / 4;
            },
            c, (x0 + x1) / 2, (y0 + y1) / 2, std::max(std::hypot(x1 - x0, y1 - y0) / 2, width), light);
    }
    // An arc band between radii r0 and r1 over the angles a0..a1 (degrees, counter-clockwise from +x).
    void Arc(float cx, float cy, float r0, float r1, float a0, float a1, Rgba c, float light = 0.3f) {
        Fill(
            [=](float x, float y) {
                const float d = std::hypot(x - cx, y - cy);
                float a = std::atan2(y - cy, x - cx) * 180 / 3.14159265f;
                // atan2 answers in -180..180, so angles below a0 are moved up one turn. For an arc
                // from 180 to 360, the point straight below the centre comes as -90 and is tested
                // as 270.
                if (a < a0) a += 360;
                return d >= r0 && d <= r1 && a >= a0 && a <= a1;
            },
            c, cx, cy, r1, light);
    }
    // Dark edge on every painted pixel that touches a transparent one.
    Image Finish() const {
        // The dark edge is laid on the shape's own outermost pixels, so the shape doesn't grow,
        // and a part one or two pixels wide turns wholly dark. Details inside a shape get no edge
        // because their neighbours are painted.
        Image out = img_;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (img_.GetPixel(x, y).a == 0) continue;
                // For a painted pixel on the border these lookups step outside the picture, so
                // GetPixel has to accept such coordinates.
                const bool edge = img_.GetPixel(x - 1, y).a == 0 || img_.GetPixel(x + 1, y).a == 0 ||
                                  img_.GetPixel(x, y - 1).a == 0 || img_.GetPixel(x, y + 1).a == 0;
                if (edge) out.SetPixel(x, y, kOutline);
            }
        return out;
    }

private:
    Image img_;
    int w_, h_;
};

// ---- Heads (52 x 56, the head's centre at the origin, its radius about 21) ----

Image HeadCat() {
    Painter p(52, 56);
    const Rgba fur{236, 150, 60, 255}, inner{250, 176, 190, 255}, band{90, 60, 40, 255};
    p.Polygon({{-20, 10}, {-15, 27}, {-5, 16}}, fur);
    p.Polygon({{20, 10}, {15, 27}, {5, 16}}, fur);
    p.Polygon({{-16, 13}, {-14, 22}, {-9, 16}}, inner, 0.1f);
    p.Polygon({{16, 13}, {14, 22}, {9, 16}}, inner, 0.1f);
    // The band is drawn over the feet of the ears. It spans 15 to 165 degrees and leaves
    // everything inside radius 18 empty, so the face shows through.
    p.Arc(0, 0, 18, 23, 15, 165, fur);
    p.Arc(0, 0, 18, 19.5f, 20, 160, band, 0.1f);
    return p.Finish();
}

Image HeadKnight() {
    Painter p(52, 56);
    const Rgba steel{176, 184, 196, 255}, dark{60, 64, 74, 255}, plume{206, 40, 48, 255};
    // The plume comes first so that the helmet covers its root.
    p.Ellipse(-2, 27, 6, 4, plume);
    p.Polygon({{-8, 25}, {-2, 20}, {-16, 30}}, plume);
    p.Box(-21, -21, 21, 14, steel, 6);
    p.Ellipse(0, 12, 21, 12, steel);
    p.Box(2, -2, 22, 3, dark, 1, 0);                                     // visor slit, looking forward (+x)
    p.Box(-3, -19, 1, 20, Shade(steel, 0.8f), 1, 0.1f);                  // crest ridge
    for (float y : {-14.0f, -8.0f}) p.Box(8, y, 20, y + 2, dark, 1, 0);  // breathing holes
    return p.Finish();
}

Image HeadPumpkin() {
    Painter p(52, 56);
    const Rgba orange{238, 128, 30, 255}, rib{200, 96, 20, 255}, glow{255, 226, 90, 255},
        stem{70, 120, 40, 255};
    p.Box(-3, 18, 3, 27, stem, 2);
    // The side lobes go under the middle one and show only as darker ribs. The stem is painted
    // before all three, which hides its foot.
    p.Ellipse(-11, -1, 13, 20, rib);
    p.Ellipse(11, -1, 13, 20, rib);
    p.Ellipse(0, -1, 15, 21, orange);
    // Light 0 keeps the eyes and mouth one even colour, as if they shone from inside.
    p.Polygon({{2, 6}, {12, 6}, {7, 13}}, glow, 0);
    p.Polygon({{-12, 6}, {-2, 6}, {-7, 13}}, glow, 0);
    p.Polygon({{-13, -6}, {15, -6}, {11, -13}, {6, -9}, {1, -13}, {-4, -9}, {-9, -13}}, glow, 0);
    return p.Finish();
}

Image HeadRobot() {
    Painter p(52, 56);
    const Rgba metal{150, 160, 172, 255}, dark{54, 60, 70, 255}, eye{80, 230, 250, 255},
        red{240, 60, 60, 255};
    // The head's box is drawn after the antenna and covers the round lower end of its rod.
    p.Line(0, 18, 0, 26, 2.5f, dark);
    p.Circle(0, 26, 3, red);
    p.Box(-20, -20, 20, 18, metal, 5);
    p.Box(-14, 0, 20, 9, dark, 3, 0);
    p.Box(-11, 2, 17, 7, eye, 2, 0.15f);
    p.Box(-12, -15, 12, -9, dark, 2, 0);
    // Four light bars on the dark plate make the mouth grille; the one at -9 covers x from -10 to
    // -8.
    for (float x : {-9.0f, -3.0f, 3.0f, 9.0f}) p.Box(x - 1, -14, x + 1, -10, Shade(metal, 1.1f), 0, 0);
    for (float x : {-16.0f, 16.0f}) p.Circle(x, 14, 1.5f, Shade(metal, 0.6f), 0);
    return p.Finish();
}

Image HeadViking() {
    Painter p(52, 56);
    const Rgba iron{140, 146, 156, 255}, band{120, 80, 40, 255}, horn{236, 226, 196, 255};
    p.Polygon({{-18, 6}, {-25, 18}, {-23, 27}, {-18, 17}, {-12, 10}}, horn);
    p.Polygon({{18, 6}, {25, 18}, {23, 27}, {18, 17}, {12, 10}}, horn);
    // An inner radius of 0 turns the arc into a filled half disc. The band below then covers its
    // flat side and the feet of the horns.
    p.Arc(0, 0, 0, 21, 0, 180, iron);
    p.Box(-22, -2, 22, 4, band, 2);
    for (float x : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f}) p.Circle(x, 1, 1.4f, Rgba{230, 200, 90, 255}, 0);
    p.Box(-2, -16, 2, 0, iron, 1);  // nose guard
    return p.Finish();
}

// ---- Hand pieces (30 x 40, the hand's centre at the origin, the arm upwards) ----

Image HandBoxingGlove() {
    Painter p(30, 40);
    const Rgba red{214, 36, 40, 255}, white{240, 240, 236, 255};
    p.Box(-8, 6, 8, 15, white, 3);
    p.Ellipse(0, -2, 12, 11, red);
    p.Ellipse(8, 2, 5, 6, Shade(red, 0.9f));       // thumb
    // Shine without lighting; at 1.35 the red channel is already at its limit of 255.
    p.Ellipse(-4, 3, 4, 3, Shade(red, 1.35f), 0);  // shine
    return p.Finish();
}

Image HandRobot() {
    Painter p(30, 40);
    const Rgba metal{150, 160, 172, 255}, dark{60, 66, 76, 255}, light{90, 220, 250, 255};
    p.Box(-7, 4, 7, 16, dark, 2);
    p.Box(-10, -9, 10, 6, metal, 3);
    // The fingers are 3.6 wide and 4.5 apart, so one pixel column stays clear between neighbours
    // and Finish can outline each finger. They start at -8, inside the palm that ends at -9.
    for (float x : {-7.0f, -2.5f, 2.0f, 6.5f}) p.Box(x - 1.8f, -15, x + 1.8f, -8, metal, 1.5f);
    p.Circle(0, 0, 3, light, 0.1f);
    return p.Finish();
}

Image HandClaw() {
    Painter p(30, 40);
    const Rgba steel{210, 216, 226, 255}, bracer{70, 50, 40, 255};
    // Blades first, so that the bracer, which reaches down to -4, hides their upper ends at -2.
    for (float x : {-7.0f, 0.0f, 7.0f})
        p.Polygon({{x - 2.5f, -2}, {x + 2.5f, -2}, {x + 1, -19}}, steel, 0.4f);
    p.Box(-10, -4, 10, 12, bracer, 3);
    p.Box(-10, 2, 10, 4, Shade(bracer, 1.4f), 0, 0);
    return p.Finish();
}

Image HandHook() {
    Painter p(30, 40);
    const Rgba cuff{110, 70, 40, 255}, silver{206, 212, 222, 255};
    p.Line(0, 2, 0, -8, 3.5f, silver);
    // The lower half of a ring. Its left side is centred at 4 - 4.75 = -0.75, close under the
    // shaft at x = 0, and the polygon after it adds the point on the right side.
    p.Arc(4, -10, 3, 6.5f, 180, 360, silver, 0.4f);
    p.Polygon({{9, -10}, {11.5f, -5}, {7, -9}}, silver);
    p.Box(-9, 0, 9, 14, cuff, 4);
    p.Box(-9, 5, 9, 7, Shade(cuff, 0.7f), 0, 0);
    return p.Finish();
}

Image HandMace() {
    Painter p(30, 40);
    const Rgba iron{92, 98, 110, 255}, spike{196, 200, 208, 255};
    for (int i = 0; i < 8; ++i) {
        // Eight spikes 45 degrees apart, turned by 0.2 radians so that none points straight along
        // an axis. Their feet at radius 8 vanish under the ball of radius 10, and the tips reach
        // 14.5, just inside the half width of 15.
        const float a = i * 3.14159265f / 4 + 0.2f;
        p.Polygon({{std::cos(a - 0.35f) * 8, -2 + std::sin(a - 0.35f) * 8},
                   {std::cos(a) * 14.5f, -2 + std::sin(a) * 14.5f},
                   {std::cos(a + 0.35f) * 8, -2 + std::sin(a + 0.35f) * 8}},
                  spike);
    }
    p.Circle(0, -2, 10, iron, 0.5f);
    p.Circle(-3, 1, 2.5f, Shade(iron, 1.5f), 0);
    return p.Finish();
}

// ---- Footwear (40 x 28, the foot's centre at the origin, toes to +x, the sole at y = -8) ----

Image LegRobot() {
    Painter p(40, 28);
    const Rgba metal{150, 160, 172, 255}, dark{60, 66, 76, 255}, light{90, 220, 250, 255};
    p.Box(-12, -1, 2, 13, metal, 3);
    p.Box(-14, -9, 18, 2, metal, 4);
    // The dark sole covers the lower edge of the metal foot.
    p.Box(-14, -11, 18, -7, dark, 2, 0);
    p.Box(-6, 4, -2, 9, light, 1, 0.1f);
    for (float x : {-8.0f, 4.0f, 12.0f}) p.Circle(x, -3, 1.3f, Shade(metal, 0.6f), 0);
    return p.Finish();
}

Image LegSpring() {
    Painter p(40, 28);
    const Rgba shoe{60, 110, 210, 255}, sole{240, 240, 236, 255}, coil{200, 206, 214, 255};
    // Two slanted turns of the spring, drawn first so that the shoe's sole covers the upper ends.
    for (float y : {-11.0f, -8.5f}) p.Line(-10, y, -2, y + 1.5f, 1.8f, coil, 0.1f);
    p.Box(-13, -13, 0, -11, Rgba{70, 74, 82, 255}, 1, 0);
    p.Box(-12, -1, 0, 12, shoe, 3);
    p.Ellipse(4, -2, 13, 6, shoe);
    p.Box(-13, -7, 17, -4, sole, 2);
    p.Line(-8, 6, -3, 2, 1.5f, sole, 0);
    return p.Finish();
}

Image LegSneaker() {
    Painter p(40, 28);
    const Rgba white{244, 244, 240, 255}, red{220, 50, 60, 255}, sole{60, 60, 66, 255};
    p.Box(-12, -2, 0, 11, white, 3);
    p.Ellipse(4, -2, 13, 6.5f, white);
    // Painted over the shoe's lower edge; the stripe and laces follow because they lie on top of
    // the white.
    p.Box(-13, -10, 17, -5, sole, 2);
    p.Polygon({{-10, -4}, {6, 2}, {10, -4}}, red, 0.1f);
    for (float x : {-2.0f, 2.0f}) p.Line(x, 3, x + 3, 6, 1.4f, red, 0);
    return p.Finish();
}

Image LegBoot() {
    Painter p(40, 28);
    const Rgba leather{130, 78, 40, 255}, sole{70, 44, 26, 255}, gold{240, 200, 80, 255};
    p.Box(-12, -2, 1, 13, leather, 2);
    // The shaft's foot lies under this part, and the two sole boxes then cover its lower edge.
    p.Polygon({{-12, -8}, {12, -8}, {18, -5}, {14, 0}, {-12, 2}}, leather);
    p.Box(-13, -10, 17, -7, sole, 1);
    p.Box(-14, -12, -8, -7, sole, 1);  // heel
    p.Line(-12, 8, 1, 8, 1.4f, Shade(leather, 1.4f), 0);
    p.Circle(-16, -4, 3, gold, 0.3f);  // spur
    return p.Finish();
}

Image LegFlipper() {
    Painter p(40, 28);
    const Rgba green{60, 190, 120, 255}, dark{30, 120, 80, 255};
    p.Polygon({{-6, -9}, {19, -11}, {19, -2}, {-6, 1}}, green, 0.3f);
    for (float x : {4.0f, 10.0f, 15.0f}) p.Line(x - 4, -4, x + 3, -6, 1.2f, dark, 0);
    // The dark boot goes over the blade's rear edge, so the blade seems to grow out of it.
    p.Box(-12, -8, 2, 11, dark, 3);
    p.Box(-12, 4, 2, 6, green, 0, 0);
    return p.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Accepts either the folder alone or the folder with both stamp arguments; anything else
    // prints the usage and returns 2.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: customizeart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "Customizes";
    std::error_code ec;
    // The error code overload keeps this from throwing. If the folder could not be made, the first
    // picture fails to save and that is what gets reported.
    fs::create_directories(out, ec);
    // The name becomes the file name and the function draws the picture, so a new part needs one
    // row here and its function above.
    const struct {
        const char* name;
        Image (*draw)();
    } parts[] = {
        {"HeadCat", HeadCat},       {"HeadKnight", HeadKnight}, {"HeadPumpkin", HeadPumpkin},
        {"HeadRobot", HeadRobot},   {"HeadViking", HeadViking}, {"HandBoxingGlove", HandBoxingGlove},
        {"HandRobot", HandRobot},   {"HandClaw", HandClaw},     {"HandHook", HandHook},
        {"HandMace", HandMace},     {"LegRobot", LegRobot},     {"LegSpring", LegSpring},
        {"LegSneaker", LegSneaker}, {"LegBoot", LegBoot},       {"LegFlipper", LegFlipper},
    };
    for (const auto& part : parts) {
        const fs::path file = out / (std::string(part.name) + ".png");
        // Stops at the first failure with 1; files already written stay, but the stamp is not
        // made.
        if (!bb::SavePngFile(file, part.draw())) {
            std::fprintf(stderr, "customizeart: cannot write %s\n", file.c_str());
            return 1;
        }
        // replace_extension changes the path it is called on, so it works on a copy of file.
        std::ofstream(fs::path(file).replace_extension(".json")) << "{\"pixelsPerUnit\": 100}\n";
    }
    // Written last, so a stamp means that all pictures were saved.
    if (argc == 4) std::ofstream(argv[3]) << "ok\n";
    return 0;
}
