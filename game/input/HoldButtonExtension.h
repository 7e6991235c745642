#pragma once
// An interface button that, besides an ordinary click, reports how long it has been held as a
// rising value and, after release, lets that value fall back smoothly to a final zero. Vehicle
// drive buttons bind to it.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEvents.h"
#include "game/util/DataFloatEvent.h"

namespace game {

class HoldButtonExtension : public bb::Component,
                            public bb::IPointerDownHandler,
                            public bb::IPointerUpHandler {
    BB_COMPONENT(HoldButtonExtension)
public:
    static void Reflect(bb::TypeBuilder<HoldButtonExtension>& t);

    bb::Event<DataFloatEvent> OnHoldButton;  // the current hold value
    bb::Event<> OnClick;                     // released before the hold began
    bb::Event<> OnHoldEnd;                   // released after holding
    bool isPressed = false;
    bool isHolding = false;          // the value was reported during this press
    bool isBeginEnd = false;         // pressed, and the final zero is still to come
    float currentTime = 0;           // the hold value before scaling, seconds
    float RatioDown = 0.7f;          // fall-back speed after release, per second of game time
    int ParameterWithOutput = 1;     // factor of the reported value
    bool OnlyListenPressed = false;  // report only while pressed: no fall-back, no final zero
    float DelayPressed = 0;          // hold time before the value is first reported

    void OnPointerDown(bb::PointerEventData& data) override;
    void OnPointerUp(bb::PointerEventData& data) override;
    // The same as a touch, for code and tests.
    void PointerDown();
    void PointerUp();

    void Update() override;

private:
    void Report(float t) { OnHoldButton.Invoke(DataFloatEvent{t * static_cast<float>(ParameterWithOutput)}); }
};

}  // namespace game
