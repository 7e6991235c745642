#include "engine/ui/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace bb {

namespace {
std::shared_ptr<Texture> MakeRounded(int r) {
    int side = 2 * r + 2;
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distance of the pixel centre from the nearest corner circle's centre.
            float cx = std::clamp(x + 0.5f, static_cast<float>(r), static_cast<float>(side - r));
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

std::shared_ptr<Texture> RoundedRectTexture(int radiusPixels) {
    static std::map<int, std::shared_ptr<Texture>> cache;
    int r = std::clamp(radiusPixels, 1, 256);
    auto& slot = cache[r];
    if (!slot) slot = MakeRounded(r);
    return slot;
}

}  // namespace bb
