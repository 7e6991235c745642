/*
 * Places the children of a layout group in cells of equal size and reports the size the grid
 * needs. CellCounts decides columns and rows from the constraint or the group's own rectangle,
 * Extent turns a cell count into a length, and Arrange positions the children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace bb {

namespace {
int CeilDiv(int a, int b) {
    // Rounds up, so 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    return b > 0 ? (a + b - 1) / b : a;
}

// Cells that fit on an axis of the given length (at least one).
int Fit(float length, float pad, float cell, float gap) {
    // Without a positive step there is no limit and nothing to divide by; callers must cap the
    // result.
    if (cell + gap <= 0) return INT_MAX;
    // The last cell needs no gap, hence the added one: length 320, padding 20, cell 90 and gap 10
    // give 310 / 100, so 3 cells. The small extra keeps an exact fit from rounding down.
    return std::max(1, static_cast<int>(std::floor((length - pad + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // One gap fewer than cells: 3 cells of 90 with gap 10 and padding 20 take 20 + 300 - 10 = 310.
    return pad + std::max(cells, 0) * (cell + gap) - (cells > 0 ? gap : 0);
}

std::pair<int, int> GridLayoutGroup::CellCounts() const {
    int n = static_cast<int>(LayoutChildren().size());
    int count = std::max(constraintCount, 1);
    Rect own = rectTransform().rect();
    int x = 1, y = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        x = count;
        y = std::max(1, CeilDiv(n, x));
    } else if (constraint == GridConstraint::FixedRowCount) {
        y = count;
        x = std::max(1, CeilDiv(n, y));
    } else if (startAxis == Axis::Horizontal) {
        x = Fit(own.width, padding.horizontal(), cellSize.x, spacing.x);
        // Capping at the child count keeps an INT_MAX from Fit from overflowing the sum in
        // CeilDiv.
        y = std::max(1, CeilDiv(n, std::min(x, std::max(n, 1))));
    } else {
        y = Fit(own.height, padding.vertical(), cellSize.y, spacing.y);
        x = std::max(1, CeilDiv(n, std::min(y, std::max(n, 1))));
    }
    return {x, y};
}

float GridLayoutGroup::minSize(Axis axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    int count = std::max(constraintCount, 1);
    if (axis == Axis::Horizontal) {
        int columns = constraint == GridConstraint::FixedColumnCount ? count
                      : constraint == GridConstraint::FixedRowCount  ? CeilDiv(n, count)
                                                                     : 1;
        return Extent(0, columns);
    }
    // In a flexible grid filled by rows this depends on the group's current width, so the width
    // has to be settled before the height is asked for.
    return Extent(1, constraint == GridConstraint::FixedRowCount ? count : CellCounts().second);
}

float GridLayoutGroup::preferredSize(Axis axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    // Aims at a roughly square grid: 10 children give 4 columns.
    if (axis == Axis::Horizontal && constraint == GridConstraint::Flexible)
        return Extent(0, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    return minSize(axis);
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    // Must come before the clamps and divisions below, which need at least one child.
    if (n == 0) return;
    auto [cellsX, cellsY] = CellCounts();
    bool byRow = startAxis == Axis::Horizontal;
    // Only cells in use count, so two children in a five-column grid are aligned as a block two
    // cells wide.
    int perLine = byRow ? std::min(cellsX, n) : std::min(cellsY, n);
    int usedX = byRow ? std::clamp(cellsX, 1, n) : std::clamp(cellsX, 1, CeilDiv(n, perLine));
    int usedY = byRow ? std::clamp(cellsY, 1, CeilDiv(n, perLine)) : std::clamp(cellsY, 1, n);
    Vec2 required{usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int x = byRow ? i % perLine : i / perLine;
        int y = byRow ? i / perLine : i % perLine;
        // The low bit of the corner mirrors columns and the next bit mirrors rows: with 3 columns
        // in use, column 0 becomes 2. An incomplete last line thus starts from the mirrored side
        // too.
        if (corner % 2 == 1) x = usedX - 1 - x;
        if (corner / 2 == 1) y = usedY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace bb
