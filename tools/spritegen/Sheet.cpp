/*
 * Draws one large picture with a figure to each cell and a ground line under each of its three
 * rows. FiguresSheet paints the background and the ground strips first and then adds the figures
 * through Stand, which places a picture by its bottom edge. Both functions work out the ground
 * line for themselves, so the two formulas must stay the same.
 */
#include "tools/spritegen/Sheet.h"

#include <algorithm>
#include <vector>

#include "tools/spritegen/Clothes.h"
#include "tools/spritegen/Figures.h"
#include "tools/spritegen/Kinds.h"

namespace spritegen {

namespace {

constexpr int kZoom = 4;
constexpr int kCell = 200;
constexpr int kRowHeight = 400;
constexpr int kRows = 3;

// Mid-stride with a punch thrown: every joint turned, so a misplaced anchor shows at once.
Pose Stride() {
    // The braces zero the pose, so parts not set below, such as BodyDown, stay at 0 degrees.
    Pose pose{};
    auto set = [&](Part p, double degrees) { pose[static_cast<std::size_t>(p)] = degrees; };
    set(Part::Head, -8);
    set(Part::ArmUpR, -70);
    set(Part::ArmDownR, -30);
    set(Part::HandR, 0);
    set(Part::ArmUpL, 35);
    set(Part::ArmDownL, -40);
    set(Part::LegUpR, -30);
    set(Part::LegDownR, 25);
    set(Part::FootR, 5);
    set(Part::LegUpL, 25);
    set(Part::LegDownL, 30);
    set(Part::FootL, -20);
    return pose;
}

void Background(bb::Image& sheet) {
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Checks of 16 pixels: (0, 0) is dark, (16, 0) light and (16, 16) dark again.
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            sheet.SetPixel(x, y, dark ? Rgb(178, 196, 206) : Rgb(196, 212, 220));
        }
    }
}

// Stands a figure picture on the row's ground line, centred in its cell.
void Stand(bb::Image& sheet, const bb::Image& big, int cell, int row) {
    const int groundY = (row + 1) * kRowHeight - 20;
    // A picture 160 wide in cell 2 starts at x = 400 + 20 = 420. In row 0 its last pixel row is
    // 379, just above the strip that starts at 380.
    Blit(sheet, big, cell * kCell + (kCell - big.width) / 2, groundY - big.height);
}

}  // namespace

bb::Image FiguresSheet() {
    const auto& kinds = Kinds();
    const auto& outfits = Outfits();
    // Wide enough for the longest row, with at least one column left over after the outfits.
    const int columns = static_cast<int>(std::max(kinds.size(), outfits.size() + 1));
    bb::Image sheet(columns * kCell, kRows * kRowHeight);
    Background(sheet);
    for (int row = 0; row < kRows; ++row) {
        const int groundY = (row + 1) * kRowHeight - 20;
        for (int y = groundY; y < groundY + 4; ++y) {
            for (int x = 0; x < sheet.width; ++x) sheet.SetPixel(x, y, Rgb(90, 100, 96));
        }
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const BodyLayout layout = MakeLayout(kinds[i].plan);
        const PartImages parts = DrawFigure(kinds[i], layout);
        Stand(sheet, ScaleUp(ComposeFigure(layout, parts), kZoom), static_cast<int>(i), 0);
        // ComposePosed takes the zoom itself, so its result must not go through ScaleUp as well.
        Stand(sheet, ComposePosed(layout, parts, Stride(), kZoom), static_cast<int>(i), 1);
    }
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        Stand(sheet, ScaleUp(DressedHuman(outfits[i]), kZoom), static_cast<int>(i), 2);
    }
    return sheet;
}

}  // namespace spritegen
