/*
 * These tests send taps, drags and raw touches at a small panel and check which object receives
 * them. The fixture builds a canvas with a panel, an OK button and a caption, and counts the
 * button's clicks through a listener. Tests then change that scene with groups, covers, further
 * canvases or a PointerProbe, and compare click counts or the logged order of events. Points are
 * in output pixels with y up.
 */
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

using namespace bb;
using uitest::CanvasJson;

namespace {

// Records the pointer events it gets, in order.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
    BB_COMPONENT(PointerProbe)
public:
    static void Reflect(TypeBuilder<PointerProbe>&) {}
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick() override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // A run of drag events is logged once, so the expected lists do not depend on how many
        // moves a drag is split into.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// On the 1920 x 1080 output the panel covers x 560 to 1360 and y 240 to 840, and the button x 810
// to 1110 and y 330 to 450. The points used by the tests depend on these sizes.
const char* kPanel = R"(
  {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [800, 600]}, {"type": "Image"}],
   "children": [
     {"name": "Ok", "components": [{"type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [300, 120]},
                                   {"type": "Image", "style": "primary"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "preset": "stretch"},
                                                    {"type": "Text", "text": "OK"}]}]},
     {"name": "Caption", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [600, 80]},
                                        {"type": "Text", "text": "Title"}]}]})";

class EventRouting : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        TypeRegistry::Register<PointerProbe>();
        SetOutput(1920, 1080);
        canvas = Build(CanvasJson(kPanel));
        ok = Get<Button>(canvas, "Panel/Ok");
        ok->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    Button* ok = nullptr;
    int clicks = 0;
    // The OK button's centre, a point on the panel away from it, and a point off the panel.
    const Vec2 inside{960, 540 - 150};
    // This is (1260, 640): right of the button's edge at 1110 but still short of the panel's at
    // 1360.
    const Vec2 onPanel{960 + 300, 540 + 100};
    const Vec2 outside{100, 100};
};

TEST_F(EventRouting, ButtonClicksOnReleaseInsideOnly) {
    struct Case {
        const char* what;
        Vec2 press, release;
        int clicks;
    };
    // A click needs both press and release on the button. The last case lets go at (1080, 430),
    // off centre but still inside it.
    const Case cases[] = {
        {"tap", inside, inside, 1},
        {"slide off", inside, outside, 0},
        {"slide onto", outside, inside, 0},
        {"slide off to the panel", inside, onPanel, 0},
        {"wander and come back", inside, inside + Vec2{120, 40}, 1},
    };
    for (const Case& c : cases) {
        // The listener keeps adding to one counter, so each case starts it again from zero.
        clicks = 0;
        Drag(c.press, c.release, 4);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(EventRouting, DisabledButtonsDoNotClickButStillBlock) {
    ok->SetInteractable(false);
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    // A disabled button still catches the pointer, so the touch does not fall through to what lies
    // behind the interface.
    EXPECT_TRUE(EventSystem::IsPointerOverInterface(inside));

    ok->SetInteractable(true);
    // The group sits on the parent, which shows that its flag reaches the button although the
    // button itself is enabled again.
    auto* group = canvas->transform().Find("Panel")->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;

    // The interface keeps working while the game is paused.
    Time::SetTimeScale(0);
    Tap(inside);
    EXPECT_EQ(clicks, 1);
    // The time scale is global, so it is put back for later tests. The checks above are EXPECTs,
    // which do not leave the test early, so a failed click count still gets here.
    Time::SetTimeScale(1);
}

TEST_F(EventRouting, PointerOverInterface) {
    // Two fingers are down at once, one on the panel and one off it, so the answers by finger id
    // must differ.
    input.BeginTouch(onPanel, 0);
    input.BeginTouch(outside, 1);
    Frame();
    // Known in the frame the touches begin, per finger.
    EXPECT_TRUE(EventSystem::IsPointerOverInterface(0));
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(1));
    // No touch with id 7 was begun, and an unknown finger counts as not over the interface.
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(7));
    input.EndTouch(onPanel, 0);
    input.EndTouch(outside, 1);
    Frame();

    EXPECT_TRUE(EventSystem::IsPointerOverInterface(inside));
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(outside));
    // Labels do not catch touches: the caption's spot counts as the panel's.
    EXPECT_EQ(EventSystem::RaycastAt({960, 740})->name, "Panel");

    auto* group = canvas->transform().Find("Panel")->gameObject()->AddComponent<CanvasGroup>();
    // The group lets touches through the whole panel, including the button under this point.
    group->blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(inside));
    // Blocking is switched on again so that the next check depends on the inactive panel alone.
    group->blocksRaycasts = true;
    canvas->transform().Find("Panel")->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(inside));
}

TEST_F(EventRouting, TopmostTargetTakesTheTouch) {
    // A later sibling covers the button; hiding it (or its image) lets the touch through again.
    GameObject* cover =
        GameObject::Create("Cover", &canvas->transform().Find("Panel")->gameObject()->transform());
    // The button's centre is 150 below the panel's middle, and half of 400 reaches 200, so the
    // cover lies over the tapped point.
    RequireRectTransform(*cover).SetSizeDelta({400, 400});
    auto* coverButton = cover->AddComponent<Button>();
    cover->AddComponent<UiImage>();
    int coverClicks = 0;
    coverButton->onClick.AddListener([&] { ++coverClicks; });
    Tap(inside);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);

    // The image is what catches the touch: with it disabled, the cover's Button stays active but
    // no longer stops the tap.
    cover->GetComponent<UiImage>()->SetEnabled(false);
    Tap(inside);
    EXPECT_EQ(clicks, 1);
    cover->GetComponent<UiImage>()->SetEnabled(true);
    cover->SetActive(false);
    Tap(inside);
    EXPECT_EQ(clicks, 2);
    cover->SetActive(true);
    cover->transform().SetAsFirstSibling();  // now drawn below the button
    Tap(inside);
    EXPECT_EQ(clicks, 3);

    // A canvas of higher sorting order is on top whatever the hierarchy says.
    GameObject* overlay = Build(CanvasJson(R"({"name": "Shade", "components": [
        {"type": "RectTransform", "preset": "stretch"}, {"type": "Image", "color": "#00000080"}]})",
                                           5, "Overlay"));
    // Being first among its siblings would put the overlay underneath, so its sorting order of 5
    // must decide. It has no button and simply swallows the tap, leaving the count at 3.
    overlay->transform().SetAsFirstSibling();
    Tap(inside);
    EXPECT_EQ(clicks, 3);
    overlay->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(inside);
    EXPECT_EQ(clicks, 4);
}

TEST_F(EventRouting, HandlersOfAnyComponentGetDownDragUpAndClick) {
    auto* probe = canvas->transform().Find("Panel")->gameObject()->AddComponent<PointerProbe>();
    Tap(onPanel);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "click"}));
    probe->log.clear();
    // The drag ends at (1060, 640), still on the panel. The same object took the press, so it gets
    // a click as well, after "up" and before "end".
    Drag(onPanel, onPanel + Vec2{-200, 0}, 5);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));

    // A drag that starts on the button goes to the panel's handler and cancels the button's press.
    probe->log.clear();
    // The button does not handle drags, so the drag goes up to the probe on its parent, while the
    // press stayed with the button and the probe logs no "down". The release at (1020, 390) is
    // still on the button, so it is the drag that prevents the click. Without a drag handler above
    // it, the same kind of slide does click.
    Drag(inside, inside + Vec2{60, 0}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(EventRouting, ClippedPartsAreNotHit) {
    GameObject* view = Build(CanvasJson(R"({"name": "View", "components": [
        {"type": "RectTransform", "preset": "bottomLeft", "sizeDelta": [300, 300]}, {"type": "RectMask2D"}],
       "children": [{"name": "Far", "components": [
        {"type": "RectTransform", "preset": "bottomLeft", "anchoredPosition": [400, 0], "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "Button"}]}]})",
                                        3, "Clip"));
    int far = 0;
    Get<Button>(view, "View/Far")->onClick.AddListener([&] { ++far; });
    // Far covers x 400 to 600 and y 0 to 200, so this point is on its rectangle but beyond the
    // mask, which ends at x = 300.
    Tap({500, 100});
    EXPECT_EQ(far, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(Vec2{500, 100}));
    // Far now covers x 50 to 250, inside the mask, so the same button can be clicked.
    Get<RectTransform>(view, "View/Far")->SetAnchoredPosition({50, 0});
    Tap({150, 100});
    EXPECT_EQ(far, 1);
}

}  // namespace
