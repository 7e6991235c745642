#pragma once
// A pressable control: onClick runs when a touch that went down on it is released over it, or
// when the driver presses it, as long as it is interactable.
//
// Templates: {"type": "Button", "style": "primary", "pressScale": 0.94,
//   "onClick": [{"target": "", "component": "ScreenMain", "method": "OnPlay"}]}
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace bb {

class Button : public Selectable, public IPointerClickHandler {
    BB_COMPONENT(Button)
public:
    static void Reflect(TypeBuilder<Button>& t) {
        t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::PressVoid);
    }

    Event<> onClick;

    // Runs onClick when interactable; false (nothing run) otherwise.
    bool Press();
    void OnPointerClick() override { Press(); }

protected:
    const char* defaultStyle() const override { return "default"; }

private:
    void PressVoid() { Press(); }
};

}  // namespace bb
