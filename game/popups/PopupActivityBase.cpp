/*
 * Places a control popup's panel, shows and hides its slider panels and keeps the size panel near
 * the controlled object. PlaceAtAnchor has to run first, because it finds the canvas rectangle
 * without which FollowResize does nothing. ShowResize and FollowResize share isShowResize and
 * lastPosResize: the first switches following on and forgets the old place, the second moves the
 * panel when the object has gone far enough and lets KeepClear correct the result.
 */
#include "game/popups/PopupActivityBase.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLookup.h"
#include "game/screens/ScreenMain.h"
#include "game/world/BattleManager.h"

namespace game {

void PopupActivityBase::Reflect(bb::TypeBuilder<PopupActivityBase>& t) {
    t.Base<PopupBase>()
        .Field("text", &PopupActivityBase::text)
        .Field("sliderWeght", &PopupActivityBase::sliderWeght)
        .Field("sliderX", &PopupActivityBase::sliderX)
        .Field("sliderY", &PopupActivityBase::sliderY)
        .Field("RectSize", &PopupActivityBase::RectSize)
        .Field("valueWeght", &PopupActivityBase::valueWeght)
        .Field("valueSizeX", &PopupActivityBase::valueSizeX)
        .Field("valueSizeY", &PopupActivityBase::valueSizeY)
        .Field("ParentCanvas", &PopupActivityBase::ParentCanvas)
        .Field("RectParentCanvas", &PopupActivityBase::RectParentCanvas)
        .Field("PivotBase", &PopupActivityBase::PivotBase)
        .Field("isShowResize", &PopupActivityBase::isShowResize);
}

namespace {
// The small panel a slider sits in.
bb::GameObject* PanelOf(const bb::Slider* slider) {
    if (!slider) return nullptr;
    bb::Transform* parent = slider->transform().parent();
    // A slider without a parent counts as its own panel, so it can still be shown and hidden.
    return parent ? parent->gameObject() : slider->gameObject();
}
}  // namespace

bool PopupActivityBase::WeightShown() const {
    const bb::GameObject* panel = PanelOf(sliderWeght.Get());
    return panel && panel->activeSelf();
}

bool PopupActivityBase::SliderShown(const bb::Slider* slider) {
    const bb::GameObject* panel = PanelOf(slider);
    return panel && panel->activeSelf();
}

void PopupActivityBase::ShowSlider(bb::Slider* slider, bool show) {
    if (bb::GameObject* panel = PanelOf(slider)) panel->SetActive(show);
}

// Meant to run each frame: it reads the sliders anew, so a label is right however its slider was
// changed. Labels of hidden panels are skipped.
void PopupActivityBase::ShowValues() {
    if (WeightShown()) ShowValue(valueWeght.Get(), sliderWeght.Get());
    if (isShowResize) {
        ShowValue(valueSizeX.Get(), sliderX.Get());
        ShowValue(valueSizeY.Get(), sliderY.Get());
    }
}

void PopupActivityBase::ShowValue(bb::Text* label, const bb::Slider* slider) {
    if (!label || !slider) return;
    const float v = slider->value();
    char buf[32];
    // Two decimals below 100, none from there on: 2.5 gives 2.50 and 150.4 gives 150. The test
    // uses the unrounded value, so 99.996 still gives 100.00.
    std::snprintf(buf, sizeof buf, std::fabs(v) >= 100 ? "%.0f" : "%.2f", v);
    label->SetText(buf);
}

void PopupActivityBase::PlaceAtAnchor() {
    // Only references that are still unset are looked up; ones already filled in are kept.
    if (!ParentCanvas) ParentCanvas = bb::FindUiInParent<bb::Canvas>(*gameObject());
    if (!RectParentCanvas) RectParentCanvas = bb::FindUi<bb::RectTransform>(*gameObject());
    ScreenMain* screen = ScreenMain::Instance();
    bb::Transform* anchor = screen ? screen->PivotActivityPopup.Get() : nullptr;
    bb::RectTransform* pivot = PivotBase.Get();
    if (!anchor || !pivot) return;
    bb::Canvas::ForceUpdateCanvases();  // the anchor's place is needed now, before this frame's layout
    pivot->transform().SetPosition(anchor->position());
}

void PopupActivityBase::ShowWeight(bool show) {
    ShowSlider(sliderWeght.Get(), show);
}

void PopupActivityBase::ShowResize(bool show) {
    isShowResize = show;
    if (bb::RectTransform* rect = RectSize.Get()) rect->gameObject()->SetActive(show);
    // A fresh showing places the panel at once.
    if (show) lastPosResize = bb::Vec3{1e9f, 1e9f, 0};
}

void PopupActivityBase::FollowResize(bb::Vec3 world) {
    bb::RectTransform* rect = RectSize.Get();
    bb::RectTransform* canvasRect = RectParentCanvas.Get();
    if (!isShowResize || !rect || !canvasRect) return;
    const bb::Vec3 d = world - lastPosResize;
    // The negated comparison also returns when the distance is NaN. After ShowResize the stored
    // position is 1e9 away, so the first call gets past this test.
    if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > kFollowDistance)) return;
    BattleManager* registry = BattleManager::Instance();
    bb::Camera* camera = registry ? registry->Camera() : bb::Camera::main();
    // lastPosResize is still unchanged here, so the next call tries again.
    if (!camera) return;
    const bb::Vec2 screen = camera->WorldToScreenPoint(world).xy();
    rect->SetAnchoredPosition(bb::ScreenPointToLocalPoint(*canvasRect, screen));
    KeepClear(*rect, *canvasRect);
    // Stores the object's position, not the panel's, so slow movement adds up: in steps of 0.02
    // the panel moves on the third, at 0.06.
    lastPosResize = world;
}

void PopupActivityBase::KeepClear(bb::RectTransform& rect, const bb::RectTransform& canvasRect) {
    // Screen points: the interface's world space.
    const bb::Rect panel = rect.worldRect();
    // All corrections are collected in one shift measured from the unmoved panel. The margin comes
    // from the canvas height for both directions: a height of 1000 gives 20, and a panel whose top
    // is at 1010 gets shift.y = 1000 - 20 - 1010 = -30. The right edge is tested after the left
    // one and overwrites shift.x if both apply.
    const bb::Rect canvas = canvasRect.worldRect();
    const float margin = 0.02f * canvas.height;
    bb::Vec2 shift{0, 0};
    if (panel.xMin() + shift.x < canvas.xMin() + margin) shift.x = canvas.xMin() + margin - panel.xMin();
    if (panel.xMax() + shift.x > canvas.xMax() - margin) shift.x = canvas.xMax() - margin - panel.xMax();
    if (panel.yMax() > canvas.yMax() - margin) shift.y = canvas.yMax() - margin - panel.yMax();
    // Never over the popup's own buttons: the panel moves to their left.
    if (const bb::RectTransform* base = PivotBase.Get()) {
        const bb::Rect own = base->worldRect();
        // The overlap is tested with the shift found so far, and edges that only touch do not
        // count.
        const bool acrossY = panel.yMin() + shift.y < own.yMax() && panel.yMax() + shift.y > own.yMin();
        const bool acrossX = panel.xMin() + shift.x < own.xMax() && panel.xMax() + shift.x > own.xMin();
        // Replaces the earlier shift.x instead of adding to it. With the buttons starting at 800,
        // a margin of 20 and the panel ending at 850, the shift is -70 and the panel ends at 780.
        if (acrossX && acrossY) shift.x = own.xMin() - margin - panel.xMax();
    }
    if (shift.x == 0 && shift.y == 0) return;
    // The shift is in world units but anchoredPosition is in canvas units. Converting two points
    // and taking their difference applies the canvas scale and cancels its offset.
    const bb::Vec2 from = canvasRect.WorldToLocal(panel.center());
    const bb::Vec2 to = canvasRect.WorldToLocal(panel.center() + shift);
    rect.SetAnchoredPosition(rect.anchoredPosition() + (to - from));
}

void PopupActivityBase::SetLook(bb::UiImage* button, bool on, bb::Color onColor, bb::Color offColor) {
    if (button) button->color = on ? onColor : offColor;
}

void PopupActivityBase::SetSlider(bb::Slider* slider, float min, float max, float value) {
    if (!slider) return;
    // The range goes in before the value, so the value is never paired with the old limits.
    slider->minValue = min;
    slider->maxValue = max;
    slider->SetValueWithoutNotify(value);
}

void PopupActivityBase::SetSlider(bb::Slider* slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

void PopupActivityBase::CloseSandboxList() {
    if (ScreenMain* screen = ScreenMain::Instance()) screen->CloseList();
}

}  // namespace game
