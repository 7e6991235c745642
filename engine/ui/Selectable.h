#pragma once
// Base of the controls a touch can work: interactable flag (also switched off by canvas groups
// above), colour tints of the target graphic for the normal / highlighted / pressed / disabled
// states (eased in real time), and an optional squeeze of the object while pressed. A "style"
// names a button style of the theme for the tints and squeeze.
//
// Templates (fields shared by Button, Toggle, Slider, Dropdown, InputField):
//   {"interactable": true, "targetGraphic": "Background", "normalColor": "#ffffff",
//    "highlightedColor": "#f0f0f0", "pressedColor": "#c8c8c8", "disabledColor": "#8c8c8c99",
//    "fadeDuration": 0.08, "pressScale": 0.94, "style": "default"}
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace bb {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    BB_COMPONENT(Selectable)
public:
    static void Reflect(TypeBuilder<Selectable>& t);
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the own object's graphic when not given
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    float fadeDuration = 0.08f;
    float pressScale = 1;  // below 1: the object shrinks to this while pressed
    std::string style;

    // Interactable, enabled, active, and allowed by every canvas group above.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    State state() const;
    bool isPressed() const { return pressed_; }
    void ApplyStyle(const std::string& name);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Theme button style used when the template names none (nullptr: keep the fields as they are).
    virtual const char* defaultStyle() const { return nullptr; }
    // Shows the current state at once (no fade).
    void RefreshState(bool instant);

private:
    void Squeeze(bool down);

    bool pressed_ = false;
    bool inside_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
    Tween squeeze_;
    Vec3 restScale_{1, 1, 1};
    bool squeezed_ = false;
};

}  // namespace bb
