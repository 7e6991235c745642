#pragma once
// A button that reports its press and its release (the gas and brake pedals of car mode): OnPress
// when a touch goes down on it, OnRelease when that touch lets go, wherever it is then.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class PedalButton : public bb::Component, public bb::IPointerDownHandler, public bb::IPointerUpHandler {
    BB_COMPONENT(PedalButton)
public:
    static void Reflect(bb::TypeBuilder<PedalButton>& t);

    bb::Event<> OnPress;
    bb::Event<> OnRelease;
    bool isPressed = false;
    float pressedScale = 0.92f;  // the pedal sinks a little while held

    void OnPointerDown(bb::PointerEventData& data) override;
    void OnPointerUp(bb::PointerEventData& data) override;
    void OnDisable() override;
    void Press();
    void Release();
};

}  // namespace game
