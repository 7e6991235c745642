// Writes the pictures of the machines, ropes and power sources:
//   machineart OUT_DIR [--stamp FILE]
// OUT_DIR/Machines/NAME.png at 50 texels per world unit, drawn from rounded boxes and discs in a
// few shaded colours.
#include <algorithm>
#include <cmath>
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

// Fractions are cut off and products above 255 are held there: kWhite's red of 236 at 1.2 would be
// 283.2 and becomes 255. Alpha is kept.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// Shapes replace what lies under them without blending, so the order of calls decides what is on
// top. Coordinates start at the top left with y going down. Both shapes skip texels outside the
// image, so a drawing may run over its edge.
struct Canvas {
    Image img;
    Canvas(int w, int h) : img(w, h) {}
    // A box with a darker rim and a lighter top band.
    void Box(int x0, int y0, int w, int h, Rgba c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                // The rim is taken from the box's own sides, not from the clipped part. A box only
                // 1 or 2 texels thick is therefore all rim and comes out at 0.55 of the colour it
                // was given.
                const bool rim = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
                // The band counts the rim row. A box 10 high has a band of 2 rows, of which one
                // shows; a box 50 high has 10.
                const float band = y < y0 + std::max(2, h / 5) ? 1.15f : 1.0f;
                img.SetPixel(x, y, rim ? Shade(c, 0.55f) : Shade(c, band));
            }
    }
    // The centre is a whole texel, so a disc is 2 * r + 1 texels across. The lighting divides by
    // r, so r must be at least 1.
    void Disc(int cx, int cy, int r, Rgba c) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                // Comparing squares in whole numbers avoids a root for texels outside the disc.
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d2 > r * r) continue;
                // The brightest spot lies r / 3 texels up and left of the centre, in whole-number
                // division: 3 texels for r = 11. Light is 1.2 there and loses 0.5 for each radius
                // of distance.
                const float light = 1.2f - 0.5f * std::sqrt(float((x - cx + r / 3) * (x - cx + r / 3) + (y - cy + r / 3) * (y - cy + r / 3))) / r;
                img.SetPixel(x, y, d2 > (r - 1) * (r - 1) ? Shade(c, 0.55f) : Shade(c, light));
            }
    }
};

// The pictures share this palette, so changing a colour here recolours everything that uses it,
// including the tones made from it with Shade.
const Rgba kSteel{128, 138, 150, 255}, kDark{58, 62, 70, 255}, kRed{200, 58, 48, 255}, kCopper{196, 120, 60, 255},
    kYellow{236, 196, 56, 255}, kBlue{70, 130, 210, 255}, kGreen{80, 170, 90, 255}, kWood{168, 116, 66, 255},
    kGlow{150, 230, 255, 255}, kPurple{150, 90, 210, 255}, kWhite{236, 238, 242, 255};

// A steel girder: top and bottom flanges, a lighter web, a bolt hole every half unit.
void Girder(Canvas& c, int w) {
    c.Box(0, 0, w, 10, kSteel);
    c.Box(1, 3, w - 2, 4, Shade(kSteel, 1.2f));
    // At 50 texels per unit, 25 is half a unit. The clamp pulls the end holes inwards so that
    // their radius of 2 stays on the girder: for w = 50 they land at 3, 25 and 46.
    for (int x = 0; x <= w; x += 25) c.Disc(std::clamp(x, 3, w - 4), 5, 2, kDark);
}

// A plank panel: boards across, a darker frame.
void Plate(Canvas& c, int w, int h) {
    c.Box(0, 0, w, h, kWood);
    // These lines are one texel high, so Box draws them wholly as rim and they end up darker than
    // the 0.75 suggests, at about 0.41 of kWood.
    for (int y = 5; y < h - 2; y += 6) c.Box(2, y, w - 4, 1, Shade(kWood, 0.75f));
    // Drawn last, so the frame's top and bottom strips cover the rim of the panel underneath.
    c.Box(0, 0, w, 2, Shade(kWood, 0.6f));
    c.Box(0, h - 2, w, 2, Shade(kWood, 0.6f));
}

// One picture: w and h give the image size in texels, and draw receives a fresh Canvas of that
// size. The name becomes the file name, so a repeated name would overwrite the earlier picture.
struct Art {
    const char* name;
    int w, h;
    std::function<void(Canvas&)> draw;
};

std::vector<Art> Pictures() {
    // Within each entry later calls cover earlier ones, as with the red stripe over the
    // RocketBooster's white body. Some discs are clipped on purpose of their position:
    // BlockHingeBase centres its pin at x = 25, just past its last column, and BlockHingeArm at x
    // = 0, so each shows about half of it.
    return {
        {"RocketBooster", 60, 24, [](Canvas& c) { c.Box(8, 4, 44, 16, kWhite); c.Box(48, 6, 10, 12, kRed); c.Box(0, 2, 10, 20, kDark); c.Box(20, 4, 6, 16, kRed); }},
        {"Cannon", 70, 40, [](Canvas& c) { c.Box(20, 6, 48, 16, kDark); c.Box(62, 4, 8, 20, Shade(kDark, 0.8f)); c.Disc(24, 28, 11, kWood); c.Box(4, 22, 30, 14, kWood); }},
        {"TeslaCoil", 40, 90, [](Canvas& c) { c.Box(4, 78, 32, 12, kDark); c.Box(14, 20, 12, 58, kCopper); for (int y = 24; y < 76; y += 5) c.Box(12, y, 16, 2, Shade(kCopper, 0.7f)); c.Disc(20, 12, 11, kSteel); }},
        {"TeslaCoilTop", 24, 24, [](Canvas& c) { c.Disc(12, 12, 11, kGlow); }},
        {"TeslaMech", 70, 100, [](Canvas& c) { c.Box(10, 30, 50, 36, kSteel); c.Box(14, 66, 12, 34, kDark); c.Box(44, 66, 12, 34, kDark); c.Box(26, 8, 18, 24, kCopper); c.Disc(35, 8, 8, kGlow); c.Box(20, 36, 30, 14, kBlue); }},
        {"Turret", 60, 50, [](Canvas& c) { c.Box(6, 32, 48, 18, kDark); c.Box(18, 18, 24, 16, kSteel); c.Disc(30, 22, 10, kSteel); }},
        {"TurretGun", 44, 12, [](Canvas& c) { c.Box(0, 2, 44, 8, kDark); c.Box(0, 0, 14, 12, kSteel); }},
        {"Hwacha", 90, 60, [](Canvas& c) { c.Box(6, 30, 78, 12, kWood); c.Disc(18, 48, 11, kWood); c.Disc(72, 48, 11, kWood); c.Box(14, 4, 64, 26, Shade(kWood, 0.8f)); for (int x = 18; x < 76; x += 8) c.Disc(x + 2, 12, 3, kDark); }},
        {"HwasongRamp", 120, 20, [](Canvas& c) { c.Box(0, 4, 120, 12, kGreen); c.Box(0, 0, 120, 4, kDark); }},
        {"HwasongBase", 80, 30, [](Canvas& c) { c.Box(0, 10, 80, 20, Shade(kGreen, 0.7f)); c.Disc(14, 22, 8, kDark); c.Disc(66, 22, 8, kDark); }},
        {"HwasongRocket", 100, 16, [](Canvas& c) { c.Box(10, 2, 80, 12, kWhite); c.Box(88, 4, 12, 8, kRed); c.Box(0, 0, 12, 16, kDark); }},
        {"DoorClosed", 20, 110, [](Canvas& c) { c.Box(0, 0, 20, 110, kWood); c.Disc(14, 56, 3, kYellow); }},
        {"DoorOpen", 20, 110, [](Canvas& c) { c.Box(0, 0, 6, 110, Shade(kWood, 0.7f)); c.Box(0, 0, 20, 6, kDark); }},
        {"LampOff", 30, 70, [](Canvas& c) { c.Box(12, 20, 6, 50, kDark); c.Disc(15, 12, 11, Shade(kWhite, 0.55f)); }},
        {"LampOn", 30, 70, [](Canvas& c) { c.Box(12, 20, 6, 50, kDark); c.Disc(15, 12, 11, kYellow); }},
        {"NeonOff", 80, 14, [](Canvas& c) { c.Box(0, 0, 80, 14, Shade(kPurple, 0.45f)); }},
        {"NeonOn", 80, 14, [](Canvas& c) { c.Box(0, 0, 80, 14, kPurple); c.Box(4, 5, 72, 4, kWhite); }},
        {"Glow", 64, 64, [](Canvas& c) {
             // Writes texels directly because the alpha has to change from one texel to the next,
             // which Box and Disc do not offer.
             for (int y = 0; y < 64; ++y)
                 for (int x = 0; x < 64; ++x) {
                     // Distance from the middle as a share of the radius: 0 at (32, 32) and 1 at
                     // 32 texels out.
                     const float d = std::sqrt(float((x - 32) * (x - 32) + (y - 32) * (y - 32))) / 32;
                     // Squaring the falloff lets the glow fade to nothing without a visible ring.
                     // Alpha is 110 in the middle and 27 halfway out; the corners, where d is 1 or
                     // more, are not written.
                     if (d < 1) c.img.SetPixel(x, y, Rgba{255, 236, 160, static_cast<uint8_t>(110 * (1 - d) * (1 - d))});
                 }
         }},
        {"SpringPlate", 90, 10, [](Canvas& c) { c.Box(0, 0, 90, 10, kSteel); }},
        {"SpringCoil", 10, 50, [](Canvas& c) { for (int y = 0; y < 50; y += 5) c.Box(0, y, 10, 3, kYellow); }},
        {"OverclockField", 100, 100, [](Canvas& c) {
             for (int y = 0; y < 100; ++y)
                 for (int x = 0; x < 100; ++x) {
                     // The frame is 3 texels wide on each side: 0 to 2 and 97 to 99.
                     const bool edge = x < 3 || y < 3 || x > 96 || y > 96;
                     // x + y is constant along a diagonal, and the whole-number division groups it
                     // in sixes, so sums 0 to 5 get the stronger alpha of 60, 6 to 11 get 34, and
                     // so on.
                     const bool stripe = ((x + y) / 6) % 2 == 0;
                     c.img.SetPixel(x, y, edge ? Rgba{255, 120, 40, 230} : Rgba{255, 150, 40, static_cast<uint8_t>(stripe ? 60 : 34)});
                 }
         }},
        {"GravityGun", 50, 20, [](Canvas& c) { c.Box(0, 4, 40, 12, kBlue); c.Disc(42, 10, 7, kGlow); c.Box(6, 14, 8, 6, kDark); }},
        {"ResizeGun", 50, 20, [](Canvas& c) { c.Box(0, 4, 40, 12, kGreen); c.Disc(42, 10, 7, kYellow); c.Box(6, 14, 8, 6, kDark); }},
        {"RopeNode", 8, 8, [](Canvas& c) { c.Disc(4, 4, 3, kWood); }},
        {"RodHolder", 16, 16, [](Canvas& c) { c.Disc(8, 8, 7, kSteel); }},
        {"Battery", 30, 40, [](Canvas& c) { c.Box(0, 6, 30, 34, kGreen); c.Box(10, 0, 10, 6, kSteel); c.Box(6, 18, 18, 4, kWhite); c.Box(13, 11, 4, 18, kWhite); }},
        {"TimerSwitch", 30, 30, [](Canvas& c) { c.Box(0, 0, 30, 30, kSteel); c.Disc(15, 15, 10, kWhite); c.Box(14, 7, 2, 9, kDark); }},
        {"PowerWire", 30, 14, [](Canvas& c) { c.Box(0, 5, 30, 4, kYellow); c.Box(0, 2, 8, 10, kRed); c.Box(22, 2, 8, 10, kDark); }},
        {"IconRope", 50, 50, [](Canvas& c) { for (int i = 0; i < 10; ++i) c.Disc(5 + i * 4, 8 + static_cast<int>(28 * std::sin(i * 0.33f)), 4, kWood); }},
        {"IconSpringLink", 50, 50, [](Canvas& c) { c.Disc(8, 42, 6, kSteel); c.Disc(42, 8, 6, kSteel); for (int i = 0; i < 8; ++i) c.Box(10 + i * 4, 34 - i * 4, 6, 3, kYellow); }},
        // Building blocks: girders with bolt holes at their snap points, wooden plates, a hinge.
        {"BlockBeamShort", 50, 10, [](Canvas& c) { Girder(c, 50); }},
        {"BlockBeam", 100, 10, [](Canvas& c) { Girder(c, 100); }},
        {"BlockBeamLong", 150, 10, [](Canvas& c) { Girder(c, 150); }},
        {"BlockPlate", 50, 50, [](Canvas& c) { Plate(c, 50, 50); }},
        {"BlockPlateWide", 100, 20, [](Canvas& c) { Plate(c, 100, 20); }},
        {"BlockHingeBase", 25, 10, [](Canvas& c) { c.Box(0, 0, 25, 10, kBlue); c.Disc(25, 5, 4, kSteel); }},
        {"BlockHingeArm", 25, 10, [](Canvas& c) { c.Box(0, 0, 25, 10, Shade(kBlue, 0.8f)); c.Disc(0, 5, 4, kSteel); c.Disc(0, 5, 1, kDark); }},
        {"IconHingeBlock", 50, 20, [](Canvas& c) { c.Box(0, 5, 25, 10, kBlue); c.Box(25, 5, 25, 10, Shade(kBlue, 0.8f)); c.Disc(25, 10, 5, kSteel); c.Disc(25, 10, 1, kDark); }},
        {"BlockPlatform", 150, 16, [](Canvas& c) {
             c.Box(0, 0, 150, 16, kYellow);
             for (int x = 0; x < 150; x += 12) c.Box(x, 11, 6, 5, kDark);  // hazard stripes along the foot
             // The last bolt would be at 150, past the final column 149, so it is moved back to
             // 148. The one at 0 stays there and Disc clips its left side.
             for (int x = 0; x <= 150; x += 25) c.Disc(std::min(x, 148), 3, 2, kDark);
         }},
        {"IconRod", 50, 50, [](Canvas& c) { for (int i = 0; i < 34; ++i) c.Box(8 + i, 40 - i, 4, 4, kDark); c.Disc(8, 42, 6, kSteel); c.Disc(42, 8, 6, kSteel); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Either one argument or exactly three with --stamp in the middle; anything else exits with 2.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: machineart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "Machines";
    std::error_code ec;
    // The error_code form does not throw, so a missing folder is left to show up when a picture is
    // written.
    fs::create_directories(out, ec);
    int written = 0;
    // The loop keeps the returned table alive until it ends, so art stays valid throughout. The
    // first failed write ends the run with 1.
    for (const Art& art : Pictures()) {
        Canvas canvas(art.w, art.h);
        art.draw(canvas);
        const fs::path file = out / (std::string(art.name) + ".png");
        if (!bb::SavePngFile(file, canvas.img)) {
            std::fprintf(stderr, "machineart: cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    // Comes after the loop, so the stamp is written only once every picture is on disk.
    if (argc == 4) std::ofstream(argv[3]) << written << " pictures\n";
    return 0;
}
