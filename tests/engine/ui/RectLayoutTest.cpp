/*
 * Checks how canvas scaling and anchored rectangles turn canvas units into output pixels. The
 * first test calls the scale formula alone; the others build a canvas from JSON, set or assume an
 * output size and compare world rectangles or positions with values worked out by hand. Those sums
 * use a 1920x1080 reference, so an expected pixel value is an anchor point in the output plus an
 * offset times the scale.
 */
#include <cmath>

#include "UiTestWorld.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"

using namespace bb;
using uitest::CanvasJson;
using uitest::ExpectRect;

namespace {

struct ScaleCase {
    Vec2 output;
    ScreenMatchMode mode;
    float match;
    float expected;
};

TEST(CanvasScale, FollowsTheOutputByMode) {
    // The ratios to 1920x1080 decide the result: 2400x1080 gives 1.25 for the width and 1 for the
    // height. Expand takes the smaller, Shrink the larger. The match value goes from width at 0 to
    // height at 1, and 0.5 gives the geometric mean, sqrt(1.25 x 1) or about 1.118, not the
    // average 1.125.
    const ScaleCase cases[] = {
        {{1280, 720}, ScreenMatchMode::Expand, 0, 2.0f / 3.0f},
        {{2400, 1080}, ScreenMatchMode::Expand, 0, 1.0f},           // wide phone: the height limits
        {{1024, 768}, ScreenMatchMode::Expand, 0, 1024.0f / 1920},  // 4:3: the width limits
        {{2400, 1080}, ScreenMatchMode::Shrink, 0, 1.25f},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.25f},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.output, {1920, 1080}, c.mode, c.match, 1), c.expected, 1e-4f)
            << c.output.x << "x" << c.output.y << " mode " << static_cast<int>(c.mode);
}

class RectLayout : public uitest::UiWorld {};

// sizeDelta is added to the span between the anchors: with both anchors on one point it is the
// whole size, while on a stretched element [-40, -60] leaves 20 free at each side and 30 above and
// below. Centre names no anchors and relies on the default, the middle of the parent.
const char* kAnchoredChildren = R"(
  {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
     "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [200, 100]}]},
  {"name": "BottomLeft", "components": [{"type": "RectTransform", "preset": "bottomLeft",
     "anchoredPosition": [30, 40], "sizeDelta": [300, 120]}]},
  {"name": "Stretch", "components": [{"type": "RectTransform", "preset": "stretch", "sizeDelta": [-40, -60]}],
   "children": [{"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0.25, 0.5],
                 "anchorMax": [0.75, 0.5], "sizeDelta": [0, 100]}]}]},
  {"name": "Centre", "components": [{"type": "RectTransform", "pivot": [0, 0], "anchoredPosition": [100, 50],
     "sizeDelta": [80, 60]}]},
  {"name": "TopBar", "components": [{"type": "RectTransform", "preset": "topStretch", "sizeDelta": [0, 150]}]}
)";

TEST_F(RectLayout, AnchorsKeepCornersInPlaceOnEveryAspect) {
    GameObject* canvas = Build(CanvasJson(kAnchoredChildren));
    // The first size comes back at the end, so a layout that carried something over from the phone
    // size would miss its earlier rectangles.
    for (Vec2 out : {Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1280, 720}}) {
        SetOutput(static_cast<int>(out.x), static_cast<int>(out.y));
        float s = std::min(out.x / 1920, out.y / 1080);
        float W = out.x, H = out.y;
        SCOPED_TRACE(std::to_string(static_cast<int>(W)) + "x" + std::to_string(static_cast<int>(H)));
        // The pivot is the top-right corner, so the left edge lies 20 + 200 units in from the
        // right: at 1280x720 that is 1280 - 220 x 2/3 = 1133.3.
        ExpectRect(WorldRect(canvas, "TopRight"), W - 220 * s, H - 120 * s, 200 * s, 100 * s);
        ExpectRect(WorldRect(canvas, "BottomLeft"), 30 * s, 40 * s, 300 * s, 120 * s);
        ExpectRect(WorldRect(canvas, "Stretch"), 20 * s, 30 * s, W - 40 * s, H - 60 * s);
        // Inner spans the middle half of Stretch, not of the canvas, hence the added 20 * s. Its y
        // anchors coincide, so its height is a plain 100 units.
        ExpectRect(WorldRect(canvas, "Stretch/Inner"), 20 * s + 0.25f * (W - 40 * s), H / 2 - 50 * s,
                   0.5f * (W - 40 * s), 100 * s);
        ExpectRect(WorldRect(canvas, "Centre"), W / 2 + 100 * s, H / 2 + 50 * s, 80 * s, 60 * s);
        ExpectRect(WorldRect(canvas, "TopBar"), 0, H - 150 * s, W, 150 * s);
    }
}

TEST_F(RectLayout, TransformMovesAndAnchoredPositionAgree) {
    GameObject* canvas = Build(CanvasJson(kAnchoredChildren));
    auto* rt = Get<RectTransform>(canvas, "Centre");
    const float s = 2.0f / 3.0f;

    // Setting the anchored position moves the Transform at once.
    rt->SetAnchoredPosition({-300, 0});
    EXPECT_NEAR(rt->transform().position().x, 640 - 300 * s, 1e-3f);

    // Moving the Transform from outside becomes the anchored position.
    rt->transform().SetPosition(Vec2{640 + 60 * s, 360 + 30 * s});
    EXPECT_NEAR(rt->anchoredPosition().x, 60, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 30, 1e-3f);

    // A tween of the Transform ends where the element stays after later layout passes.
    TweenLocalMove(rt->transform(), Vec3{10, 20, 0}, 0.2f);
    Frame(30);
    EXPECT_NEAR(rt->anchoredPosition().x, 10, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 20, 1e-3f);

    // A new output size keeps the anchored position, not the old pixel position.
    SetOutput(2400, 1080);
    UpdateCanvasLayouts();
    // The scale is 1 now, so 10 units are 10 pixels from the new centre at 1200; the old pixel
    // position was 640 + 10 x 2/3 = 646.7.
    EXPECT_NEAR(rt->transform().position().x, 1200 + 10, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 20, 1e-3f);
}

TEST_F(RectLayout, TemplateScaleRotationAndPresets) {
    GameObject* canvas = Build(CanvasJson(R"(
      {"name": "Turned", "components": [{"type": "RectTransform", "sizeDelta": [300, 100], "localRotation": 90,
                                         "localScale": [2, 2, 1]}]},
      {"name": "Full", "components": [{"type": "RectTransform", "preset": "stretch"}]})"));
    SetOutput(1920, 1080);
    // Turned a quarter and doubled: 200 wide and 600 high around the centre.
    ExpectRect(WorldRect(canvas, "Turned"), 960 - 100, 540 - 300, 200, 600, 0.01f);
    // A stretch preset with the default size covers the parent exactly.
    ExpectRect(WorldRect(canvas, "Full"), 0, 0, 1920, 1080);
}

TEST_F(RectLayout, ObjectsWithoutRectTransformPassThroughAPoint) {
    GameObject* canvas = Build(CanvasJson(R"(
      {"name": "Group", "position": [0, 0, 0],
       "children": [{"name": "Child", "components": [{"type": "RectTransform", "preset": "stretch"}]}]})"));
    // The scale is 1 at this size, and Group at local 0, 0 lies on the canvas centre.
    SetOutput(1920, 1080);
    // The plain object has no rectangle: a stretched child collapses onto its origin.
    ExpectRect(WorldRect(canvas, "Group/Child"), 960, 540, 0, 0);
}

}  // namespace
