#pragma once
// Children in a grid of equal cells filled row by row (or column by column) from the start corner.
// The column count is fixed by the constraint or follows the width.
//
// Templates: {"type": "GridLayoutGroup", "cellSize": [220, 220], "spacing": [24, 24],
//   "padding": [20, 20, 20, 20], "startCorner": "UpperLeft", "startAxis": "Horizontal",
//   "childAlignment": "UpperCenter", "constraint": "FixedColumnCount", "constraintCount": 4}
#include "engine/ui/LayoutGroup.h"

namespace bb {

class GridLayoutGroup final : public LayoutGroup {
    BB_COMPONENT(GridLayoutGroup)
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    float minSize(Axis axis) const override;
    float preferredSize(Axis axis) const override;
    float flexibleSize(Axis) const override { return 0; }

    // Columns and rows the current children take at the current width.
    std::pair<int, int> CellCounts() const;

private:
    float Extent(int axis, int cells) const;
};

}  // namespace bb
