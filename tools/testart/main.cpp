// Writes the pictures of the test scene "TestBoxes": a wooden crate and a strip of ground.
//   testart OUT_DIR [--stamp FILE]    Crate.png and Ground.png into OUT_DIR (Sprites/Test)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Png.h"

namespace {

using bb::Image;
using Rgba = Image::Rgba;

// Cheap repeatable per-pixel noise in [0, 1).
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// 50 x 50 texels (one world unit): planks inside a frame, a diagonal brace and nails.
Image Crate() {
    const int n = 50, frame = 5;
    const Rgba wood{196, 142, 82, 255}, dark{112, 72, 38, 255}, nail{70, 70, 76, 255};
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            bool edge = x < frame || y < frame || x >= n - frame || y >= n - frame;
            bool brace = std::abs(x - y) <= 3 && !edge;
            bool seam = !edge && !brace && (y - frame) % 10 == 0;
            float grain = 0.9f + 0.2f * Hash(x / 3, y);
            Rgba c = edge ? Shade(wood, 0.8f) : brace ? Shade(wood, 1.08f) : wood;
            if (seam) c = dark;
            if (x == 0 || y == 0 || x == n - 1 || y == n - 1) c = dark;  // outline
            img.SetPixel(x, y, Shade(c, grain));
        }
    }
    for (int cx : {2, n - 3})
        for (int cy : {2, n - 3}) img.SetPixel(cx, cy, nail);
    return img;
}

// 1200 x 50 texels (24 x 1 world units): grass along the top, earth with stones below.
Image Ground() {
    const int w = 1200, h = 50;
    const Rgba grass{92, 158, 62, 255}, earth{122, 88, 58, 255}, stone{150, 140, 130, 255};
    Image img(w, h);
    for (int x = 0; x < w; ++x) {
        int grassDepth = 5 + static_cast<int>(3 * Hash(x / 2, 7));
        for (int y = 0; y < h; ++y) {
            float n = 0.85f + 0.3f * Hash(x, y);
            Rgba c = y < grassDepth ? Shade(grass, y == 0 ? 1.2f : n) : Shade(earth, n * (1 - 0.004f * y));
            if (y >= grassDepth + 3 && Hash(x / 4, y / 3) > 0.93f) c = Shade(stone, n);
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: testart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!bb::SavePngFile(out / "Crate.png", Crate()) || !bb::SavePngFile(out / "Ground.png", Ground())) {
        std::fprintf(stderr, "testart: cannot write into %s\n", out.c_str());
        return 1;
    }
    if (argc == 4) std::ofstream(argv[3]) << "2 pictures\n";
    return 0;
}
