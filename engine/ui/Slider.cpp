/*
 * Turns presses and drags on a track into a value and shows it by moving the anchors of a fill and
 * a handle. A pointer position becomes a fraction of the track, then a value in
 * SetNormalizedValue, and Set stores it, redraws and raises the event, in that order. Reflection
 * can write value_ without going through Set, so LateUpdate compares it with shownValue_, the
 * value last drawn, and catches up.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bb {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clean(value_);
    UpdateVisuals();
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// Takes the limits in either order, because std::clamp needs the low one first.
float Slider::Clean(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    // Compared after cleaning, so with whole numbers a move from 4 to 4.2 raises no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// Swapped limits work too: minValue 10, maxValue 0 and value 4 give -6 / -10 = 0.6. Equal limits
// would divide by zero, so they give 0.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(minValue, maxValue, Clamp01(n)));
}

void Slider::UpdateVisuals() {
    shownValue_ = value_;
    float n = normalizedValue();
    int a = axis();
    // Changes only the component along the slider's axis, on a copy, so the anchors across it keep
    // their values.
    auto with = [a](Vec2 v, float x) {
        (a == 0 ? v.x : v.y) = x;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // A reversed fill grows from the far end: n = 0.3 spans 0.7 to 1.
        if (reversed())
            fill->SetAnchors(with(lo, 1 - n), with(hi, 1));
        else
            fill->SetAnchors(with(lo, 0), with(hi, n));
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed() ? 1 - n : n;
        handle->SetAnchors(with(handle->anchorMin(), at), with(handle->anchorMax(), at));
    }
}

// Values set straight into the field (animations, inspectors) still move the bar.
void Slider::LateUpdate() {
    Selectable::LateUpdate();
    if (value_ != shownValue_) {
        // The stray value is cleaned and drawn here, but onValueChanged does not run for it.
        value_ = Clean(value_);
        UpdateVisuals();
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* track = nullptr;
    // Anchors are fractions of the parent, so the handle's parent is the track to measure against,
    // then the fill's, then the slider itself.
    if (RectTransform* h = handleRect.Get(); h && h->transform().parent())
        track = h->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (!track)
        if (RectTransform* f = fillRect.Get(); f && f->transform().parent())
            track = f->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (!track) track = gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    Vec2 local = track->WorldToLocal(data.position);
    Rect r = track->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    // With r.x = -100 and a width of 200, local x = 50 gives 0.75. Positions past the ends are
    // clamped by SetNormalizedValue.
    float n = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    // Asked on each drag event, so a slider that stops being interactable mid-drag stops
    // following.
    if (IsInteractable()) FollowPointer(data);
}

}  // namespace bb
