#pragma once
// Pictures the interface makes itself, cached for the run: white rounded squares whose corners are
// cut at a given radius (drawn nine-sliced, they give rounded panels of any size and colour).
#include <memory>

#include "engine/render/Texture.h"

namespace bb {

// A white square of side 2 * radius + 2 with anti-aliased round corners of that radius in pixels
// (radius clamped to 1..256). The same texture for the same radius.
std::shared_ptr<Texture> RoundedRectTexture(int radiusPixels);

}  // namespace bb
