#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace bb;
using uitest::CanvasJson;

namespace {

// A 600 x 400 view centred on a 1920 x 1080 output (top edge at y 740) over a column of twelve
// 100-high rows with 10 between them: 1310 of content, 910 of it hidden.
std::string ScrollJson(const std::string& movement) {
    std::string rows;
    for (int i = 0; i < 12; ++i)
        rows +=
            (i ? "," : "") + std::string(R"({"name": "Row)") + std::to_string(i) +
            R"(", "components": [{"type": "LayoutElement", "preferredHeight": 100}, {"type": "Image"}, {"type": "Button"}]})";
    return CanvasJson(R"({"name": "Scroll", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]},
        {"type": "Image", "color": "#202020"},
        {"type": "ScrollRect", "content": "Scroll/View/Content", "viewport": "Scroll/View", "movementType": ")" +
                      movement + R"("}],
      "children": [{"name": "View", "components": [{"type": "RectTransform", "preset": "stretch"}],
        "children": [{"name": "Content", "components": [
            {"type": "RectTransform", "preset": "topStretch", "sizeDelta": [0, 0]},
            {"type": "VerticalLayoutGroup", "spacing": 10, "childForceExpandHeight": false},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
          "children": [)" +
                      rows + "]}]}]}");
}

class Scrolling : public uitest::UiWorld {
protected:
    void Make(const std::string& movement) {
        SetOutput(1920, 1080);
        canvas = Build(ScrollJson(movement));
        scroll = Get<ScrollRect>(canvas, "Scroll");
        content = Get<RectTransform>(canvas, "Scroll/View/Content");
        Frame();
    }
    float offset() { return content->anchoredPosition().y; }
    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, DragMovesTheContentAndTheViewClips) {
    Make("Elastic");
    EXPECT_NEAR(content->rect().height, 1310, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    Drag({960, 500}, {960, 800}, 10, false);  // drag up by 300
    EXPECT_NEAR(offset(), 300, 1);            // the content stays under the finger
    // Rows scrolled above the view are clipped away: the view's top shows row 2 now.
    EXPECT_EQ(EventSystem::RaycastAt({960, 730})->name, "Row2");
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(Vec2{960, 760}));
    input.EndTouch({960, 800});
    Frame();
}

TEST_F(Scrolling, InertiaCarriesOnAndEdgesPullBack) {
    Make("Elastic");
    // A quick flick keeps moving after the release and slows down.
    Drag({960, 400}, {960, 600}, 3);
    float atRelease = offset();
    Frame(10);
    EXPECT_GT(offset(), atRelease + 20);
    Frame(400);
    EXPECT_LE(offset(), 910.5f);  // never rests beyond the end
    EXPECT_EQ(scroll->velocity().y, 0);

    // Dragged down past the top it stretches less than the finger, then springs back.
    scroll->ScrollToTop();
    EXPECT_NEAR(offset(), 0, 1e-3f);
    Drag({960, 500}, {960, 300}, 8, false);
    EXPECT_LT(offset(), 0);
    EXPECT_GT(offset(), -200);
    input.EndTouch({960, 300});
    Frame(120);
    EXPECT_NEAR(offset(), 0, 0.5f);
}

TEST_F(Scrolling, ClampedStopsAtTheEndsAndWheelScrolls) {
    Make("Clamped");
    Drag({960, 400}, {960, 1000}, 6, false);
    Drag({960, 400}, {960, 1000}, 6);  // a second press keeps dragging from where it is
    Frame(60);
    EXPECT_NEAR(offset(), 910, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(offset(), 455, 0.5f);
    input.MovePointer({960, 540});
    input.Scroll(2);  // two steps towards the top
    Frame();
    EXPECT_NEAR(offset(), 455 - 2 * scroll->scrollSensitivity, 0.5f);
    for (int i = 0; i < 20; ++i) {
        input.Scroll(1);
        Frame();
    }
    EXPECT_NEAR(offset(), 0, 1e-3f);
}

TEST_F(Scrolling, TapsClickRowsButDragsDoNot) {
    Make("Elastic");
    int clicks = 0;
    Get<Button>(canvas, "Scroll/View/Content/Row1")->onClick.AddListener([&] { ++clicks; });
    Vec2 row1 = Centre(canvas, "Scroll/View/Content/Row1");
    Tap(row1);
    EXPECT_EQ(clicks, 1);
    Drag(row1, row1 + Vec2{0, 80}, 4);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
