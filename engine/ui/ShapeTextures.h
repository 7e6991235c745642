#pragma once
// Pictures the interface makes itself, cached for the run: white rounded squares whose corners are
// cut at a given radius, and rounded rings (drawn nine-sliced, they give rounded panels and their
// outlines of any size and colour).
#include <memory>

#include "engine/render/Texture.h"

namespace bb {

// A white square of side 2 * radius + 2 with anti-aliased round corners of that radius in pixels
// (radius clamped to 1..256). The same texture for the same radius.
std::shared_ptr<Texture> RoundedRectTexture(int radiusPixels);

// A white ring: the outside of a rounded square of corner radius `radiusPixels` (0: square corners),
// `widthPixels` thick, with a clear middle. The ring reaches one pixel further inwards than its width,
// so the face drawn inside it meets it without a seam. Side 2 * border + 2, where border (the slice
// border, returned by RoundedRingBorder) is the larger of the radius and the width plus two; both are
// clamped to keep the border within 1..256. The same texture for the same radius and width.
std::shared_ptr<Texture> RoundedRingTexture(int radiusPixels, int widthPixels);
int RoundedRingBorder(int radiusPixels, int widthPixels);

}  // namespace bb
