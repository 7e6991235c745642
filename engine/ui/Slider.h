#pragma once
// A value between minValue and maxValue picked by touch: a press on the track jumps there and a
// drag follows the finger at once (no drag threshold). The fill rectangle's anchors grow with the
// value and the handle's anchors follow it; wholeNumbers rounds the value.
//
// Templates: {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 5,
//   "direction": "LeftToRight", "fillRect": "Track/Fill", "handleRect": "Track/Handle",
//   "onValueChanged": [...]}
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
    BB_COMPONENT(Slider)
public:
    static void Reflect(TypeBuilder<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); onValueChanged runs when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;

    void Awake() override;
    void Start() override { UpdateVisuals(); }
    void LateUpdate() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& data);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
    float shownValue_ = -1e30f;
};

}  // namespace bb
