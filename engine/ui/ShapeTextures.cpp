/*
 * Draws white shapes with smooth edges, a filled rounded rectangle and a rounded ring, whose alpha
 * tells how much of each pixel the shape covers. Requested sizes are first brought into range,
 * then used as the key of a cache inside each function, so equal sizes share one texture. The
 * caches keep their textures until the program ends.
 */
#include "engine/ui/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace bb {

namespace {
// Coverage of the pixel whose centre is (px, py) by the rounded rectangle [x0, x1] x [y0, y1] with
// corner radius r (r 0: sharp corners).
float RoundedCoverage(float px, float py, float x0, float y0, float x1, float y1, float r) {
    if (x1 <= x0 || y1 <= y0) return 0;
    const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // The radius cannot exceed half the shorter side, or the corner arcs would overlap.
    r = std::min(r, std::min(hx, hy));
    // Signed distance from the shape's edge (negative inside).
    const float qx = std::fabs(px - (x0 + hx)) - (hx - r), qy = std::fabs(py - (y0 + hy)) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
    // Turns distance into a one-pixel ramp: a centre on the edge gives 0.5, half a pixel inside
    // gives 1, half a pixel outside gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::shared_ptr<Texture> MakeRing(int r, int w, int border) {
    // Two corner blocks with two pixels between them: border 12 gives a side of 26.
    int side = 2 * border + 2;
    float s = static_cast<float>(side);
    float inset = static_cast<float>(w + 1);
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float outer = RoundedCoverage(px, py, 0, 0, s, s, static_cast<float>(r));
            // The hole's radius shrinks by the same inset, so both arcs have one centre. Radius 12
            // and w 3 give an inset of 4 and a hole radius of 8; once the inset reaches the
            // radius, the hole has sharp corners.
            float inner = RoundedCoverage(px, py, inset, inset, s - inset, s - inset, std::max(0.0f, r - inset));
            float coverage = outer * (1 - inner);
            image.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(coverage * 255.0f + 0.5f)});
        }
    auto texture = Texture::FromImage(std::move(image), FilterMode::Bilinear);
    texture->name = "ui/ring/" + std::to_string(r) + "/" + std::to_string(w);
    return texture;
}

// The radius and width kept within the largest ring border.
void ClampRing(int& r, int& w) {
    r = std::max(r, 0);
    w = std::max(w, 1);
    const int border = std::max(r, w + 2);
    if (border <= 256) return;
    // Both values shrink by one factor to keep their proportion: 512 and 10 become 256 and 5. The
    // cap of 254 keeps w + 2 within 256.
    const float k = 256.0f / border;
    r = static_cast<int>(r * k);
    w = std::max(1, std::min(static_cast<int>(w * k), 254));
}

std::shared_ptr<Texture> MakeRounded(int r) {
    int side = 2 * r + 2;
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distance of the pixel centre from the nearest corner circle's centre.
            float cx = std::clamp(x + 0.5f, static_cast<float>(r), static_cast<float>(side - r));
            // For radius 8 the side is 18 and the clamp range 8 to 10, so the two middle pixels
            // have distance 0 along that axis.
            float cy = std::clamp(y + 0.5f, static_cast<float>(r), static_cast<float>(side - r));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            image.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(coverage * 255.0f + 0.5f)});
        }
    auto texture = Texture::FromImage(std::move(image), FilterMode::Bilinear);
    texture->name = "ui/rounded/" + std::to_string(r);
    return texture;
}
}  // namespace

int RoundedRingBorder(int radiusPixels, int widthPixels) {
    // Clamped exactly as in RoundedRingTexture, so the border matches the texture drawn for the
    // same arguments: radius 4 and width 10 give 12.
    ClampRing(radiusPixels, widthPixels);
    return std::max(radiusPixels, widthPixels + 2);
}

std::shared_ptr<Texture> RoundedRingTexture(int radiusPixels, int widthPixels) {
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> cache;
    int r = radiusPixels, w = widthPixels;
    ClampRing(r, w);
    // Looked up after clamping, so oversized requests that shrink to the same pair share a
    // texture.
    auto& slot = cache[{r, w}];
    if (!slot) slot = MakeRing(r, w, std::max(r, w + 2));
    return slot;
}

std::shared_ptr<Texture> RoundedRectTexture(int radiusPixels) {
    static std::map<int, std::shared_ptr<Texture>> cache;
    // A radius of 0 or less is drawn as 1.
    int r = std::clamp(radiusPixels, 1, 256);
    auto& slot = cache[r];
    if (!slot) slot = MakeRounded(r);
    return slot;
}

}  // namespace bb
