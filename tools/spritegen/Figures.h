#pragma once
// Whole figures: every part picture of a kind, and a standing figure assembled from them.
#include <array>

#include "engine/assets/Image.h"
#include "tools/spritegen/Kinds.h"
#include "tools/spritegen/Layout.h"

namespace spritegen {

using PartImages = std::array<bb::Image, kPartCount>;

PartImages DrawFigure(const KindInfo& kind, const BodyLayout& layout);

// Copies src over dst with its top-left corner at (x, y); transparent pixels leave dst alone.
void Blit(bb::Image& dst, const bb::Image& src, int x, int y);
bb::Image ScaleUp(const bb::Image& src, int factor);

// Where each part's picture lands when the figure stands upright, relative to the root's pivot (pixels).
struct Placement {
    std::array<int, kPartCount> x{};
    std::array<int, kPartCount> y{};
    int minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounding box of all pictures
};
Placement PlaceStanding(const BodyLayout& layout);

// The standing figure on a transparent picture just big enough to hold it. `overlay` (clothes, the same
// size as the parts) is drawn over each part where the part itself is opaque, as its mask does in game.
bb::Image ComposeFigure(const BodyLayout& layout, const PartImages& images);
bb::Image ComposeFigure(const BodyLayout& layout, const PartImages& images, const PartImages* overlay);

// Joint angles in degrees, clockwise on screen, each relative to its parent part.
using Pose = std::array<double, kPartCount>;

// The figure in a pose, drawn `zoom` times larger, each part turned about its own joint. Checks that the
// anchors hold together when limbs swing; the picture is cropped to the figure.
bb::Image ComposePosed(const BodyLayout& layout, const PartImages& images, const Pose& pose, int zoom);

}  // namespace spritegen
