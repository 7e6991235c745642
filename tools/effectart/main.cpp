// Writes the pictures of the syringes and the simple bombs:
//   effectart OUT_DIR [--stamp FILE]
// OUT_DIR/Items/NAME.png for every syringe (60 x 16 texels: plunger, barrel with the kind's
// liquid, needle) and every bomb (30 x 30 texels: a round shell in the bomb's colours with its
// mark), each with a side file giving its 100 pixels per unit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Png.h"

namespace {

using bb::Image;
using Rgba = Image::Rgba;

// Alpha passes through unchanged. The clamp matters for f above 1: 255 * 1.15 is 293.25, which
// does not fit the uint8_t cast and so becomes 255.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// A syringe lying along +x, the needle on the right.
Image Syringe(Rgba liquid) {
    // The tests below form one else-if chain, so where two parts overlap the earlier one wins: the
    // thumb rest hides the rod for x below 4. Texels that no part covers keep the default Rgba{}.
    const int w = 60, h = 16;
    Image img(w, h);
    const Rgba glass{210, 226, 236, 255}, rim{120, 132, 146, 255}, plunger{70, 74, 82, 255},
        steel{196, 202, 210, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c{};
            if (x < 4 && y >= 2 && y < 14) c = plunger;                       // thumb rest
            else if (x < 12 && y >= 6 && y < 10) c = plunger;                 // rod
            else if (x >= 12 && x < 14 && y >= 1 && y < 15) c = rim;          // flange
            else if (x >= 14 && x < 44 && y >= 3 && y < 13) {                 // barrel
                const bool edge = y == 3 || y == 12 || x == 14 || x == 43;
                if (edge) c = rim;
                else if (x < 17) c = plunger;  // the plunger's seal
                else c = y < 6 ? Shade(glass, 1.05f) : Shade(liquid, y < 8 ? 1.15f : 1.0f);
                // Marks fall on x = 17, 23, 29, 35 and 41, in rows 4 and 5 only: row 3 is the rim,
                // and the liquid starts at row 6.
                if (!edge && x >= 17 && (x - 17) % 6 == 0 && y < 6) c = rim;  // scale marks
            } else if (x >= 44 && x < 47 && y >= 5 && y < 11) c = rim;        // hub
            else if (x >= 47 && y >= 7 && y < 9) c = x == w - 1 && y == 8 ? Rgba{} : steel;  // needle
            img.SetPixel(x, y, c);
        }
    return img;
}

// Picks the test that Bomb runs for each texel of the shell. A value without a case there would
// leave m false and give a bomb with no mark.
enum class Mark { Lever, Flame, Snowflake, Ring, Swirl, Dots, Skull, Hazard };

// A round bomb with a lit cap and its mark.
Image Bomb(Rgba shell, Rgba mark, Mark kind) {
    const int n = 30;
    Image img(n, n);
    const float c = 15.5f, rad = 12.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Adding 0.5 measures from the texel's centre. The extra 1.5 on dy lowers the shell's
            // centre to 17, so it spans about 4.5 to 29.5 and leaves rows 0 to 3 free for the cap
            // and spark.
            const float dx = x + 0.5f - c, dy = y + 0.5f - c - 1.5f, d = std::sqrt(dx * dx + dy * dy);
            Rgba px{};
            if (d < rad) {
                // Light from the top left.
                const float light = 1.2f - 0.45f * (d / rad) - 0.15f * (dx + dy) / rad;
                px = Shade(shell, light);
                // The outer 1.2 texels drop the lighting for one flat dark tone, which outlines
                // the shell.
                if (d > rad - 1.2f) px = Shade(shell, 0.5f);
                const float a = std::atan2(dy, dx);
                bool m = false;
                switch (kind) {
                    case Mark::Lever: m = std::fabs(dy) < 1.2f || std::fabs(dx) < 1.2f; break;
                    // Rows grow downwards, so the tip is at dy = -6. The shape widens below it, to
                    // about 4.3 either side at dy = 0, until the circle of radius 6 cuts it off.
                    case Mark::Flame: m = d < 6 && dy > -6 + std::fabs(dx) * 1.4f; break;
                    case Mark::Snowflake:
                        m = d < 7 && (std::fabs(dx) < 0.9f || std::fabs(dy) < 0.9f || std::fabs(dx - dy) < 1.1f ||
                                      std::fabs(dx + dy) < 1.1f);
                        break;
                    case Mark::Ring: m = std::fabs(d - 6) < 1.2f || d < 2.5f; break;
                    // The radius is shifted by 1.6 texels per radian, which bends rings 4 texels
                    // apart into a spiral. Adding 40 keeps the fmod argument positive, as a * 1.6
                    // stays within about 5.
                    case Mark::Swirl: m = std::fabs(std::fmod(d - a * 1.6f + 40, 4.0f) - 2) < 0.7f && d < 9; break;
                    // Taking fabs first mirrors the grid of 5 about the centre, and 40 is a
                    // multiple of 5, so it does not shift the dots.
                    case Mark::Dots: m = std::fmod(std::fabs(dx) + 40, 5) < 1.6f && std::fmod(std::fabs(dy) + 40, 5) < 1.6f && d < 8; break;
                    // The head is the disc above dy = 2, with a square eye hole cut out 2.2 to
                    // either side.
                    case Mark::Skull: m = (d < 6 && dy < 2) && !(std::fabs(dx - 2.2f) < 1.3f && std::fabs(dy + 0.5f) < 1.3f) &&
                                          !(std::fabs(dx + 2.2f) < 1.3f && std::fabs(dy + 0.5f) < 1.3f);
                        m = m || (std::fabs(dx) < 3 && dy >= 2 && dy < 4.5f && std::fmod(dx + 40, 2) < 1.2f);
                        break;
                    // Three wedges of 60 degrees with gaps of 60 between them. Adding 360 keeps
                    // atan2's negative angles out of fmod. At a = 0 the sum is 390, which leaves
                    // 30 and is marked, so that wedge runs from -30 to 30.
                    case Mark::Hazard: m = d < 8 && std::fmod(a * 180 / 3.14159f + 360 + 30, 120.0f) < 60 && d > 2.5f; break;
                }
                // The mark goes on after the rim. Lever is the one kind with no limit on d, so its
                // cross runs right out over the rim.
                if (m) px = mark;
            } else if (x >= 12 && x < 19 && y < 4) {
                px = Rgba{90, 94, 100, 255};  // cap
            } else if (x >= 19 && x < 22 && y < 2) {
                px = Rgba{255, 200, 80, 255};  // spark of the fuse
            }
            img.SetPixel(x, y, px);
        }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Accepts OUT_DIR alone or all of OUT_DIR --stamp FILE. Bad usage exits with 2, a failed write
    // with 1.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: effectart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "Items";
    std::error_code ec;
    // With ec passed in, a failure here does not throw; the run ends at the first picture that
    // save cannot write.
    fs::create_directories(out, ec);
    int written = 0;
    auto save = [&](const std::string& name, const Image& img) {
        const fs::path file = out / (name + ".png");
        if (!bb::SavePngFile(file, img)) {
            std::fprintf(stderr, "effectart: cannot write %s\n", file.c_str());
            return false;
        }
        // Works on a copy of the path, so Grenade.png gets Grenade.json beside it. The temporary
        // stream closes at the end of the statement.
        std::ofstream(fs::path(file).replace_extension(".json")) << "{\"pixelsPerUnit\": 100}\n";
        ++written;
        return true;
    };
    const struct {
        const char* name;
        Rgba liquid;
    } syringes[] = {
        {"AcidSyringe", {120, 220, 40, 255}},  {"HeartSyringe", {230, 40, 60, 255}},
        {"HeavySyringe", {80, 70, 110, 255}},  {"WeightlessSyringe", {150, 230, 255, 255}},
        {"ZombieSyringe", {110, 150, 60, 255}}, {"SuperSyringe", {255, 200, 40, 255}},
    };
    for (const auto& s : syringes)
        if (!save(s.name, Syringe(s.liquid))) return 1;
    const struct {
        const char* name;
        Rgba shell, mark;
        Mark kind;
    } bombs[] = {
        {"Grenade", {86, 104, 60, 255}, {60, 72, 42, 255}, Mark::Lever},
        {"FireBomb", {200, 50, 30, 255}, {255, 190, 60, 255}, Mark::Flame},
        {"FreezeBomb", {70, 150, 210, 255}, {235, 250, 255, 255}, Mark::Snowflake},
        {"BlackHoleBomb", {40, 24, 60, 255}, {190, 120, 255, 255}, Mark::Ring},
        {"TornadoBomb", {120, 124, 134, 255}, {220, 224, 232, 255}, Mark::Swirl},
        {"SnowBomb", {225, 235, 245, 255}, {120, 170, 220, 255}, Mark::Dots},
        {"ZombieBomb", {80, 120, 50, 255}, {200, 240, 150, 255}, Mark::Skull},
        {"AntiOrganicBomb", {220, 190, 40, 255}, {30, 30, 30, 255}, Mark::Hazard},
    };
    for (const auto& b : bombs)
        if (!save(b.name, Bomb(b.shell, b.mark, b.kind))) return 1;
    // Reached only when every save succeeded, so a failed run leaves the stamp untouched. The 6
    // syringes and 8 bombs give "14 pictures".
    if (argc == 4) std::ofstream(argv[3]) << written << " pictures\n";
    return 0;
}
