/*
 * Turns a function of world position into pixels and ties the picture back to the world. The
 * constructor rounds the size to whole pixels, Paint samples at pixel centres, and Settings gives
 * a world point as a fraction of that rounded size. Hash and HeightAt serve the colour functions
 * that Paint calls.
 */
#include <cmath>
#include <sstream>

#include "tools/mapart/MapArt.h"

namespace mapart {

Picture::Picture(float x0_, float y0_, float width, float height, int ppu_)
    : image(static_cast<int>(std::lround(width * ppu_)), static_cast<int>(std::lround(height * ppu_))),
      x0(x0_),
      y0(y0_),
      ppu(ppu_) {}

void Picture::Paint(const std::function<Rgba(float, float)>& colourAt) {
    for (int j = 0; j < image.height; ++j)
        for (int i = 0; i < image.width; ++i) {
            Rgba c = colourAt(X(i), Y(j));
            if (c.a) image.SetPixel(i, j, c);
        }
}

std::string Picture::Settings(float px, float py) const {
    float w = static_cast<float>(image.width) / ppu, h = static_cast<float>(image.height) / ppu;
    std::ostringstream s;
    s << R"({"filterMode": "Point", "pixelsPerUnit": )" << ppu << R"(, "pivot": [)" << (px - x0) / w << ", "
      << (py - y0) / h << "]}";
    return s.str();
}

float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

bool GroundLine::HeightAt(float x, float& y) const {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        auto [ax, ay] = points[i];
        auto [bx, by] = points[i + 1];
        // Vertical steps are skipped, which avoids a division by zero. With (0,0), (5,0), (5,2),
        // (9,2), x = 5 takes height 0 from the segment on the left.
        if (x < ax || x > bx || bx <= ax) continue;
        y = ay + (by - ay) * (x - ax) / (bx - ax);
        return true;
    }
    return false;
}

}  // namespace mapart
