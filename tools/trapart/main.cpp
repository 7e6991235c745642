// Writes the pictures of the traps, the cluster and thorn bombs' parts, the drones and the UFO:
//   trapart OUT_DIR [--stamp FILE]
// OUT_DIR/Items/NAME.png for the catalogue entries and OUT_DIR/Traps/NAME.png for their parts
// (sub-bombs, spikes, shell pieces, the UFO's bomb), each with a side file giving its 100 pixels
// per unit. Rows run top to bottom; light falls from the top left.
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

// Scales the colour and keeps alpha. The clamp stops bright factors from wrapping: 220 * 1.2 = 264
// becomes 255.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// A picture painted by shapes, each given as a test on pixel centres.
class Canvas {
public:
    Canvas(int w, int h) : img_(w, h) {}
    int w() const { return img_.width; }
    int h() const { return img_.height; }
    const Image& image() const { return img_; }

    // Sets pixels outright, with no blending, so a later shape replaces the colour and alpha of an
    // earlier one and the order of calls is the layering. The loops cover just the picture, so
    // shapes may reach past its edges.
    void Paint(const std::function<bool(float, float)>& inside, const std::function<Rgba(float, float)>& colour) {
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (inside(px, py)) img_.SetPixel(x, y, colour(px, py));
            }
    }
    // A lit ball: brighter to the top left, a dark rim.
    void Ball(float cx, float cy, float r, Rgba c) {
        Paint([=](float x, float y) { return Dist(x - cx, y - cy) < r; },
              [=](float x, float y) {
                  const float d = Dist(x - cx, y - cy);
                  // The outer 1.2 pixels form the rim, whatever the radius.
                  if (d > r - 1.2f) return Shade(c, 0.5f);
                  // The factor is 1.2 at the centre and falls outwards, more slowly towards the
                  // light. With r = 10, the offset (-5, -5) gives about 1.03 and (5, 5) about
                  // 0.73.
                  return Shade(c, 1.2f - 0.45f * d / r - 0.15f * ((x - cx) + (y - cy)) / r);
              });
    }
    void Rect(float x0, float y0, float x1, float y1, Rgba c, bool edge = true) {
        // Lower bounds are included and upper ones left out, so Rect(13, 1, 21, 5) fills exactly 8
        // x 4 pixels and rectangles sharing a border don't overlap.
        Paint([=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
              [=](float x, float y) {
                  const bool rim = edge && (x < x0 + 1 || x >= x1 - 1 || y < y0 + 1 || y >= y1 - 1);
                  // Fades from 1.1 at the top to 0.85 at the bottom; the max keeps the divisor at
                  // 1 or more for very flat rectangles.
                  return rim ? Shade(c, 0.55f) : Shade(c, 1.1f - 0.25f * (y - y0) / std::max(1.0f, y1 - y0));
              });
    }
    // A filled triangle.
    void Tri(float ax, float ay, float bx, float by, float cx, float cy, Rgba c) {
        // The sign tells on which side of the line from (x0, y0) to (x1, y1) the point lies.
        auto side = [](float px, float py, float x0, float y0, float x1, float y1) {
            return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        };
        // A point is inside when it lies on the same side of all three edges. Both signs are
        // accepted, so the corners may come in either order. The shading loses 0.3 of brightness
        // for each 30 pixels right of the leftmost corner.
        Paint([=](float x, float y) {
                  const float d1 = side(x, y, ax, ay, bx, by), d2 = side(x, y, bx, by, cx, cy),
                              d3 = side(x, y, cx, cy, ax, ay);
                  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
              },
              [=](float x, float) { return Shade(c, 1.15f - 0.3f * (x - std::min({ax, bx, cx})) / 30.0f); });
    }
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
        // Dividing by the radii turns the ellipse into a unit circle, so d runs from 0 at the
        // centre to 1 at the edge.
        Paint([=](float x, float y) { return Dist((x - cx) / rx, (y - cy) / ry) < 1; },
              [=](float x, float y) {
                  const float d = Dist((x - cx) / rx, (y - cy) / ry);
                  // The rim is 1.3 pixels on the short axis and wider on the long one: with radii
                  // 78 and 14 it is about 7 pixels at the sides.
                  if (d > 1 - 1.3f / std::min(rx, ry)) return Shade(c, 0.5f);
                  return Shade(c, 1.2f - 0.4f * d - 0.2f * (y - cy) / ry);
              });
    }
    // Keeps only the pixels where keep(x, y) holds (cuts a picture in pieces).
    void Keep(const std::function<bool(float, float)>& keep) {
        // Tests the same pixel centres as Paint, so two opposite conditions split a picture with
        // no pixel lost or shared.
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x)
                if (!keep(x + 0.5f, y + 0.5f)) img_.SetPixel(x, y, Rgba{});
    }

    // Static, so that the lambdas that capture nothing can call it too.
    static float Dist(float x, float y) { return std::sqrt(x * x + y * y); }

private:
    Image img_;
};

const Rgba kSteel{150, 156, 166, 255}, kDark{52, 56, 64, 255}, kRed{220, 40, 30, 255}, kYellow{250, 210, 60, 255},
    kWood{170, 120, 64, 255};

Canvas ClusterBomb() {
    Canvas c(34, 34);
    c.Ball(17, 18, 14, {90, 110, 130, 255});
    // Seams of the shell and the sub-bombs showing through.
    c.Paint([](float x, float) { return std::fabs(x - 17) < 0.8f; }, [](float, float) { return Rgba{40, 48, 58, 255}; });
    // The seam was painted over the full height, and this trims it to the ball. It must come
    // before the cap, most of which lies above the ball and would be cut away.
    c.Keep([](float x, float y) { return Canvas::Dist(x - 17, y - 18) < 14; });
    // i % 2 picks the column and i / 2 the row, giving centres (10, 12), (24, 12), (10, 24) and
    // (24, 24).
    for (int i = 0; i < 4; ++i) c.Ball(10.0f + 14 * (i % 2), 12.0f + 12 * (i / 2), 2.6f, kYellow);
    c.Rect(13, 1, 21, 5, kDark);
    return c;
}

// Cuts the finished bomb at its middle seam. Each half keeps the full 34 x 34 size, so both drawn
// at one position join up into the whole shell.
Canvas ShellHalf(bool left) {
    Canvas c = ClusterBomb();
    c.Keep([left](float x, float) { return left ? x < 17 : x >= 17; });
    return c;
}

Canvas Bomblet() {
    Canvas c(16, 16);
    c.Ball(8, 8, 7, {60, 64, 70, 255});
    // Centres 7.5 and 8.5 pass the test, so the band is two rows tall. The 6.5 limit stops it
    // short of the ball's edge at 7.
    c.Paint([](float x, float y) { return std::fabs(y - 8) < 1.5f && Canvas::Dist(x - 8, y - 8) < 6.5f; },
            [](float, float) { return kRed; });
    return c;
}

Canvas ThornBomb() {
    Canvas c(36, 36);
    for (int i = 0; i < 8; ++i) {
        // Eight spikes, 45 degrees apart; (ca, sa) points outwards and (-sa, ca) across the spike.
        const float a = i * 3.14159f / 4, ca = std::cos(a), sa = std::sin(a);
        // The tip is 17 from the centre, the base 10 out and 3 to either side. For i = 0 the
        // corners are (35, 18), (28, 21) and (28, 15).
        c.Tri(18 + 17 * ca, 18 + 17 * sa, 18 + 10 * ca - 3 * sa, 18 + 10 * sa + 3 * ca, 18 + 10 * ca + 3 * sa,
              18 + 10 * sa - 3 * ca, kSteel);
    }
    // Painted after the spikes to hide their bases, whose corners lie about 10.4 from the centre,
    // inside the radius of 11.5.
    c.Ball(18, 18, 11.5f, {70, 120, 50, 255});
    c.Ball(18, 18, 3, {200, 230, 120, 255});
    return c;
}

Canvas Thorn() {
    Canvas c(30, 6);
    // Points to the right, with the tip at the middle of the right edge.
    c.Tri(0, 0.5f, 0, 5.5f, 30, 3, {200, 206, 214, 255});
    return c;
}

Canvas CrawlingMine() {
    Canvas c(32, 32);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159f / 4;
        // The feet reach 15.6 from the centre, just inside the picture. The body, painted next
        // with radius 12.5, covers their inner halves.
        c.Ball(16 + 13 * std::cos(a), 16 + 13 * std::sin(a), 2.6f, kDark);
    }
    c.Ball(16, 16, 12.5f, {110, 100, 70, 255});
    // A thin ring: the pixels within 0.8 of a circle of radius 8.5.
    c.Paint([](float x, float y) { return std::fabs(Canvas::Dist(x - 16, y - 16) - 8.5f) < 0.8f; },
            [](float, float) { return Rgba{60, 54, 40, 255}; });
    c.Ball(16, 16, 3.5f, kRed);
    return c;
}

Canvas ItemBomb() {
    Canvas c(30, 30);
    c.Ball(15, 16.5f, 12.5f, {130, 70, 170, 255});
    c.Rect(9.5f, 11, 20.5f, 21, {200, 160, 100, 255});
    // Columns 14 and 15 pass, giving a strap two pixels wide down the label.
    c.Paint([](float x, float y) { return y >= 11 && y < 21 && std::fabs(x - 15) < 0.7f; },
            [](float, float) { return Rgba{120, 90, 50, 255}; });
    c.Rect(12, 0, 19, 4, kDark);
    return c;
}

Canvas RandomBox() {
    Canvas c(40, 40);
    c.Rect(0, 0, 40, 40, kWood);
    // Leaves a frame of 3 pixels. The rim is turned off so that no second dark line is drawn
    // inside it.
    c.Rect(3, 3, 37, 37, Shade(kWood, 0.85f), false);
    // Planks and the question mark.
    for (int i = 1; i < 4; ++i)
        c.Paint([i](float, float y) { return std::fabs(y - 10.0f * i) < 0.6f; }, [](float, float) { return Shade(kWood, 0.55f); });
    // Painted last, so the plank lines don't cross it. The hook is a ring around (20, 15) from
    // radius 4 to 8 without its lower left quarter; the stem carries on from it and the dot sits
    // below.
    c.Paint([](float x, float y) {
                const float d = Canvas::Dist(x - 20, y - 15);
                const bool hook = std::fabs(d - 6) < 2 && !(x < 20 && y > 15);
                const bool stem = std::fabs(x - 20) < 2 && y > 19 && y < 26;
                const bool dot = Canvas::Dist(x - 20, y - 31) < 2.2f;
                return hook || stem || dot;
            },
            [](float, float) { return kYellow; });
    return c;
}

Canvas Spikes() {
    Canvas c(120, 32);
    for (int i = 0; i < 8; ++i) {
        // Eight spikes at a pitch of 15 fill the width of 120. Each is 12 wide, which leaves gaps
        // of 3.
        const float x = 7.5f + 15 * i;
        c.Tri(x - 6, 24, x + 6, 24, x, 0, {190, 196, 206, 255});
    }
    // Starts one row above the spikes' feet at y = 24, so they look set into the base.
    c.Rect(0, 23, 120, 32, {90, 84, 80, 255});
    return c;
}

Canvas FireCharge() {
    Canvas c(24, 14);
    c.Ellipse(12, 7, 11.5f, 6.5f, {230, 110, 30, 255});
    c.Tri(12, 2, 8.5f, 11, 15.5f, 11, kYellow);
    return c;
}

Canvas FreezeCharge() {
    Canvas c(40, 14);
    c.Rect(0, 6, 40, 14, {70, 110, 150, 255});
    // Covers the middle of the base plate, so the plate has to be painted first.
    c.Ellipse(20, 7, 14, 5.5f, {160, 220, 250, 255});
    c.Paint([](float x, float y) { return std::fabs(y - 7) < 0.6f && std::fabs(x - 20) < 9; },
            [](float, float) { return Rgba{240, 252, 255, 255}; });
    return c;
}

Canvas BurningZone() {
    Canvas c(160, 20);
    c.Rect(0, 6, 160, 20, {60, 56, 54, 255});
    // Flames four pixels wide at a pitch of 8, centred from x = 4 to x = 156. Those with i
    // divisible by 3 are yellow, the others orange.
    for (int i = 0; i < 20; ++i)
        c.Paint([i](float x, float y) { return y >= 7 && y < 12 && std::fabs(x - (4 + 8 * i)) < 2; },
                [i](float, float) { return i % 3 == 0 ? kYellow : Rgba{240, 90, 20, 255}; });
    return c;
}

// A quadcopter seen from the side: a hull between two rotor arms.
void DroneFrame(Canvas& c, Rgba hull) {
    // The frame is laid out for a canvas 70 wide, mirrored about x = 35, and reaches down to y =
    // 21; callers add their weapons below. The hull comes after the arms to cover their middle.
    c.Rect(6, 6, 64, 9, kDark);                                   // arms
    c.Rect(2, 2, 20, 5, {40, 40, 44, 255});                       // rotor blur, left
    c.Rect(50, 2, 68, 5, {40, 40, 44, 255});                      // rotor blur, right
    c.Rect(9, 4, 13, 8, kSteel);                                  // motor, left
    c.Rect(57, 4, 61, 8, kSteel);                                 // motor, right
    c.Ellipse(35, 14, 15, 7, hull);                               // hull
    c.Ball(44, 13, 2.2f, {120, 220, 255, 255});                   // camera eye
}

Canvas GunDrone() {
    Canvas c(70, 30);
    DroneFrame(c, {80, 90, 100, 255});
    // The barrel goes first, so the mount painted next hides its root.
    c.Tri(38, 18, 42, 20, 63, 27, kDark);  // barrel pointing down and forward
    c.Rect(36, 18, 44, 23, kDark);
    return c;
}

Canvas BomberDrone() {
    Canvas c(70, 34);
    DroneFrame(c, {150, 60, 40, 255});
    c.Rect(27, 20, 43, 22, kDark);  // rack
    // Bombs at x = 29.5, 35 and 40.5, whose tops at y = 23.4 hang just below the rack.
    for (int i = 0; i < 3; ++i) c.Ball(29.5f + 5.5f * i, 26, 2.6f, {60, 64, 70, 255});
    return c;
}

Canvas Wreck(bool left) {
    Canvas c = BomberDrone();
    // The limit y < 23 keeps the rack, which ends at 22, and drops the bombs, so the wreck has
    // none. Both halves keep the full picture size, as the shell halves do.
    c.Keep([left](float x, float y) { return (left ? x < 35 : x >= 35) && y < 23; });
    return c;
}

Canvas UFO() {
    Canvas c(160, 60);
    // Back to front: the pilot replaces the dome's translucent pixels, then the saucer, whose top
    // is at y = 26, hides the pilot's lower half.
    c.Ellipse(80, 22, 26, 20, {150, 230, 200, 200});  // glass dome
    c.Ball(80, 26, 8, {110, 200, 90, 255});           // its pilot
    c.Ellipse(80, 40, 78, 14, {170, 176, 190, 255});  // saucer
    c.Paint([](float x, float y) { return std::fabs(y - 40) < 1 && std::fabs(x - 80) < 74; },
            [](float, float) { return Rgba{90, 96, 110, 255}; });
    // Seven lamps from x = 32 to x = 128, evenly spread about the middle at 80; the odd ones are
    // yellow.
    for (int i = 0; i < 7; ++i) c.Ball(32 + 16 * i, 45, 2.4f, i % 2 ? kYellow : Rgba{120, 255, 160, 255});
    c.Ellipse(80, 53, 16, 5, {80, 240, 140, 255});  // hatch glow
    return c;
}

Canvas UFOBomb() {
    Canvas c(24, 24);
    c.Ball(12, 12, 11, {60, 220, 120, 255});
    c.Ball(12, 12, 5, {220, 255, 230, 255});
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: trapart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const fs::path root(argv[1]);
    int written = 0;
    // Saves one picture and its side file, creating the folder if needed. The error code of
    // create_directories is not looked at, since a missing folder shows up when the PNG cannot be
    // written.
    auto save = [&](const std::string& folder, const std::string& name, const Canvas& c) {
        std::error_code ec;
        fs::create_directories(root / folder, ec);
        const fs::path file = root / folder / (name + ".png");
        if (!bb::SavePngFile(file, c.image())) {
            std::fprintf(stderr, "trapart: cannot write %s\n", file.c_str());
            return false;
        }
        // replace_extension changes its object, so it works on a copy of the path: Items/UFO.png
        // gives Items/UFO.json.
        std::ofstream(fs::path(file).replace_extension(".json")) << "{\"pixelsPerUnit\": 100}\n";
        ++written;
        return true;
    };
    // The table takes drawing functions without parameters. The halves need a bool, so they are
    // saved separately below.
    const struct {
        const char* folder;
        const char* name;
        Canvas (*draw)();
    } pictures[] = {
        {"Items", "ClusterBomb", ClusterBomb},   {"Items", "ThornBomb", ThornBomb},
        {"Items", "CrawlingMine", CrawlingMine}, {"Items", "ItemBomb", ItemBomb},
        {"Items", "RandomBox", RandomBox},       {"Items", "Spikes", Spikes},
        {"Items", "FireCharge", FireCharge},     {"Items", "FreezeCharge", FreezeCharge},
        {"Items", "BurningZone", BurningZone},   {"Items", "GunDrone", GunDrone},
        {"Items", "BomberDrone", BomberDrone},   {"Items", "UFO", UFO},
        {"Traps", "Bomblet", Bomblet},           {"Traps", "Thorn", Thorn},
        {"Traps", "UFOBomb", UFOBomb},
    };
    // Stops at the first picture that cannot be written; those saved before it stay on disk.
    for (const auto& p : pictures)
        if (!save(p.folder, p.name, p.draw())) return 1;
    if (!save("Traps", "ClusterShellL", ShellHalf(true)) || !save("Traps", "ClusterShellR", ShellHalf(false)) ||
        !save("Traps", "DroneWreckL", Wreck(true)) || !save("Traps", "DroneWreckR", Wreck(false)))
        return 1;
    // Reached only when all the pictures were saved, so a failed run leaves the stamp as it was.
    // The count is 15 from the table plus 4 halves, 19.
    if (argc == 4) std::ofstream(argv[3]) << written << " pictures\n";
    return 0;
}
