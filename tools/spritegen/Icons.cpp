#include "tools/spritegen/Icons.h"

#include <algorithm>

#include "tools/spritegen/Figures.h"

namespace spritegen {

namespace {

constexpr int kBorder = 3;   // outline thickness round the icon's silhouette
constexpr int kMaxZoom = 3;  // the same pixel size for every icon, the kid's included
const Rgba kIconOutline = Rgb(28, 22, 34);

// The top `rows` rows of a standing figure, scaled up as far as the icon allows, centred, outlined.
bb::Image UpperBodyIcon(const bb::Image& figure, int rows) {
    rows = std::min(rows, figure.height);
    int left = figure.width;
    int right = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < figure.width; ++x) {
            if (figure.GetPixel(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
        }
    }
    if (right <= left) return bb::Image(kIconSize, kIconSize);
    bb::Image crop(right - left, rows);
    Blit(crop, figure, -left, 0);
    const int room = kIconSize - 2 * kBorder - 2;
    const int zoom = std::clamp(std::min(room / crop.width, room / crop.height), 1, kMaxZoom);
    const bb::Image big = ScaleUp(crop, zoom);
    bb::Image icon(kIconSize, kIconSize);
    const int ox = (kIconSize - big.width) / 2;
    const int oy = (kIconSize - big.height) / 2;
    // The outline ring: every empty pixel near the silhouette, but not along the cut at the bottom.
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            bool near = false;
            for (int dy = -kBorder; dy <= kBorder && !near; ++dy) {
                for (int dx = -kBorder; dx <= kBorder && !near; ++dx) {
                    if (dx * dx + dy * dy > kBorder * kBorder + 1) continue;
                    const int sy = y + dy - oy;
                    near = sy < big.height && big.GetPixel(x + dx - ox, sy).a != 0;
                }
            }
            if (near && y - oy < big.height) icon.SetPixel(x, y, kIconOutline);
        }
    }
    Blit(icon, big, ox, oy);
    return icon;
}

}  // namespace

bb::Image KindIcon(const KindInfo& kind) {
    const BodyLayout layout = MakeLayout(kind.plan);
    const bb::Image figure = ComposeFigure(layout, DrawFigure(kind, layout));
    return UpperBodyIcon(figure, kind.plan.headH + kind.plan.upH / 2 - 2);
}

bb::Image OutfitIcon(const OutfitInfo& outfit) {
    const bb::Image figure = DressedHuman(outfit);
    return UpperBodyIcon(figure, figure.height / 2);
}

}  // namespace spritegen
