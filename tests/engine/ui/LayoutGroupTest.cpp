/*
 * These tests build a panel from JSON, let its layout group place the children, and compare the
 * resulting rectangles with sums worked out by hand. Panel and Cells put the JSON text together,
 * and WorldRect reads back where a child ended up. Rectangles are given as left, bottom, width and
 * height with y up, so a child's bottom is the panel's top at 980 minus the distance down to the
 * child's lower edge.
 */
#include "UiTestWorld.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace bb;
using uitest::CanvasJson;
using uitest::ExpectRect;

namespace {

class LayoutGroups : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        SetOutput(1920, 1080);  // canvas units are pixels
    }
    // Makes n children named C0, C1 and so on. `extra` is pasted into the components array
    // straight after the RectTransform, so it must be empty or start with a comma.
    static std::string Cells(int n, const std::string& extra = "") {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += (i ? "," : "") + std::string(R"({"name": "C)") + std::to_string(i) +
                   R"(", "components": [{"type": "RectTransform"})" + extra + "]}";
        return out;
    }
};

// A 1000 x 800 panel whose top-left corner is at (100, 980) on the output.
std::string Panel(const std::string& group, const std::string& children) {
    // The panel spans x 100 to 1100 and y 180 to 980. `group` is the JSON of one or more
    // components, without a leading comma.
    return R"({"name": "Panel", "components": [{"type": "RectTransform", "preset": "topLeft",
               "anchoredPosition": [100, -100], "sizeDelta": [1000, 800]}, )" +
           group + R"(], "children": [)" + children + "]}";
}

TEST_F(LayoutGroups, GridFillsRowsFromTheUpperLeft) {
    GameObject* canvas = Build(CanvasJson(Panel(R"({"type": "GridLayoutGroup", "cellSize": [200, 150],
        "spacing": [20, 30], "padding": [10, 10, 40, 10], "constraint": "FixedColumnCount", "constraintCount": 4})",
                                                Cells(8))));
    for (int i = 0; i < 8; ++i) {
        // A column step is 200 + 20 and a row step 150 + 30; the third padding number, 40, is the
        // top one. C5 is in column 1 of row 1, so x = 110 + 220 = 330 and top = 940 - 180 = 760.
        float x = 100 + 10 + (i % 4) * 220.0f;
        float top = 980 - 40 - (i / 4) * 180.0f;
        ExpectRect(WorldRect(canvas, "Panel/C" + std::to_string(i)), x, top - 150, 200, 150);
    }
    auto* grid = Get<GridLayoutGroup>(canvas, "Panel");
    EXPECT_EQ(grid->CellCounts(), std::make_pair(4, 2));
    // Gaps lie between cells and not at the ends: four columns have three gaps, 880 in total, and
    // two rows have one, 380 in total.
    EXPECT_NEAR(grid->preferredSize(Axis::Horizontal), 10 + 4 * 200 + 3 * 20 + 10, 1e-3f);
    EXPECT_NEAR(grid->preferredSize(Axis::Vertical), 40 + 2 * 150 + 30 + 10, 1e-3f);
}

TEST_F(LayoutGroups, FlexibleGridFitsColumnsToTheWidthAndCentres) {
    // No constraint is given, so the width decides the columns. A fourth would need 4 * 300 + 3 *
    // 10 = 1230, more than the 1000 there is.
    GameObject* canvas = Build(CanvasJson(Panel(R"({"type": "GridLayoutGroup", "cellSize": [300, 100],
        "spacing": [10, 10], "childAlignment": "UpperCenter"})",
                                                Cells(5))));
    // 1000 wide: three columns of 300 (+ 2 gaps of 10 = 920), the block centred (40 spare each side).
    ExpectRect(WorldRect(canvas, "Panel/C0"), 100 + 40, 980 - 100, 300, 100);
    ExpectRect(WorldRect(canvas, "Panel/C2"), 100 + 40 + 620, 980 - 100, 300, 100);
    // C3 opens the second row, 100 + 10 further down. That row holds two cells but starts at the
    // block's left edge; it is not centred by itself.
    ExpectRect(WorldRect(canvas, "Panel/C3"), 100 + 40, 980 - 210, 300, 100);
    // Inactive children take no cell.
    canvas->transform().Find("Panel/C1")->gameObject()->SetActive(false);
    // With C1 gone, C2 moves up to the second column, one step of 310 from the left.
    ExpectRect(WorldRect(canvas, "Panel/C2"), 100 + 40 + 310, 980 - 100, 300, 100);
}

TEST_F(LayoutGroups, VerticalStacksPreferredHeightsAndSharesSpareRoom) {
    // B alone is flexible. Free ignores the layout, so it adds neither height nor a third gap to
    // the sum.
    std::string children = R"(
      {"name": "A", "components": [{"type": "LayoutElement", "preferredHeight": 100}]},
      {"name": "B", "components": [{"type": "LayoutElement", "preferredHeight": 150, "flexibleHeight": 1}]},
      {"name": "C", "components": [{"type": "LayoutElement", "preferredHeight": 50, "ignoreLayout": false}]},
      {"name": "Free", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
                                      {"type": "LayoutElement", "ignoreLayout": true}]})";
    // Forced expansion is off so that the spare height goes to the flexible child instead of being
    // shared out among the children.
    GameObject* canvas = Build(CanvasJson(Panel(R"({"type": "VerticalLayoutGroup", "spacing": 20,
        "padding": [30, 30, 40, 40], "childForceExpandHeight": false})",
                                                children)));
    // 800 high, 40 padding top and bottom, 2 gaps of 20: 680 for 300 preferred; B takes the 380 spare.
    ExpectRect(WorldRect(canvas, "Panel/A"), 130, 980 - 40 - 100, 940, 100);
    // B starts 40 + 100 + 20 = 160 below the top and gets 150 + 380 = 530. C follows after another
    // gap, at 160 + 530 + 20 = 710.
    ExpectRect(WorldRect(canvas, "Panel/B"), 130, 980 - 160 - 530, 940, 530);
    ExpectRect(WorldRect(canvas, "Panel/C"), 130, 980 - 710 - 50, 940, 50);
    // A child that ignores layout keeps its own place.
    ExpectRect(WorldRect(canvas, "Panel/Free"), 100 + 495, 980 - 405, 10, 10);
}

TEST_F(LayoutGroups, AlignmentWithoutFlexibleChildrenAndHorizontalRows) {
    std::string children = R"(
      {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 60]}]},
      {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}]})";
    // With size control and forced expansion off, the children keep their own sizeDelta and the
    // group just positions them.
    GameObject* canvas = Build(CanvasJson(Panel(R"({"type": "HorizontalLayoutGroup", "spacing": 50,
        "childAlignment": "MiddleRight", "childControlWidth": false, "childControlHeight": false,
        "childForceExpandWidth": false, "childForceExpandHeight": false})",
                                                children)));
    // 350 wide in 1000: pushed right; each child centred vertically in the 800 of height.
    ExpectRect(WorldRect(canvas, "Panel/A"), 100 + 650, 980 - 400 - 30, 100, 60);
    // B starts at 650 + 100 + 50 = 800 and ends at 1000, flush with the panel's right edge.
    ExpectRect(WorldRect(canvas, "Panel/B"), 100 + 800, 980 - 400 - 40, 200, 80);
}

TEST_F(LayoutGroups, ContentSizeFitterWrapsAColumn) {
    // The list starts 10 high, a value the fitter must replace with the column's preferred height.
    // The single padding number applies to each side, which leaves 400 - 40 = 360 for the width of
    // a cell.
    std::string column = R"({"name": "List", "components": [
        {"type": "RectTransform", "preset": "topLeft", "sizeDelta": [400, 10]},
        {"type": "VerticalLayoutGroup", "spacing": 10, "padding": 20, "childForceExpandHeight": false},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
      "children": [)" + Cells(6, R"(, {"type": "LayoutElement", "preferredHeight": 90})") +
                         "]}";
    GameObject* canvas = Build(CanvasJson(column));
    // Six cells and five gaps with the padding make 630.
    EXPECT_NEAR(WorldRect(canvas, "List").height, 20 + 6 * 90 + 5 * 10 + 20, 1e-3f);
    canvas->transform().Find("List/C5")->gameObject()->SetActive(false);
    // Hiding a cell takes away its 90 and one gap of 10, leaving 530.
    EXPECT_NEAR(WorldRect(canvas, "List").height, 20 + 5 * 90 + 4 * 10 + 20, 1e-3f);
    // The list hangs from the top of the output, so shrinking it moves its bottom edge up to 1080
    // - 530 = 550. C4 is now last and rests on the padding, at 570.
    ExpectRect(WorldRect(canvas, "List/C4"), 20, 1080 - 20 - 4 * 100 - 90, 360, 90);
}

}  // namespace
