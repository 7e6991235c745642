/*
 * Turns pointer events and the interactable settings into one of four states, and shows it as a
 * tint on the target graphic. The handlers only set the pressed and inside flags; state() derives
 * the rest on demand, and RefreshState starts a fade when the result differs from what is shown.
 * The press squeeze runs beside this as a tween of the object's scale and does not depend on the
 * graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"

namespace bb {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("fadeDuration", &Selectable::fadeDuration)
        .Field("pressScale", &Selectable::pressScale)
        .Field("style", &Selectable::style)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::Awake() {
    RequireRectTransform(*gameObject());
    // A named style comes first. The class's default is used only if the theme has it; otherwise
    // the fields keep their values.
    if (!style.empty())
        ApplyStyle(style);
    else if (const char* fallback = defaultStyle();
             fallback && Theme::Get().style(ThemeStyleKind::Button, fallback))
        ApplyThemeStyle(*this, ThemeStyleKind::Button, fallback);
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::ApplyStyle(const std::string& name) {
    style = name;
    ApplyThemeStyle(*this, ThemeStyleKind::Button, name);
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    // A disabled object gets its full scale back at once, so that it does not come back shrunk.
    if (squeezed_) {
        squeeze_.Kill();
        transform().SetLocalScale(restScale_);
        squeezed_ = false;
    }
    RefreshState(true);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupStateOf(*gameObject()).interactable;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false;
    RefreshState(false);
}

Selectable::State Selectable::state() const {
    // Order matters: Disabled outranks the pointer flags, and a press counts as Pressed only while
    // the pointer is inside.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_ && inside_) return State::Pressed;
    if (inside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshState(bool instant) {
    State now = state();
    // Makes the call from every LateUpdate cheap and keeps it from restarting a running fade.
    if (shownOnce_ && now == shown_ && !instant) return;
    shown_ = now;
    shownOnce_ = true;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color tint = now == State::Disabled      ? disabledColor
                 : now == State::Pressed     ? pressedColor
                 : now == State::Highlighted ? highlightedColor
                                             : normalColor;
    g->CrossFadeTint(tint, instant ? 0 : fadeDuration);
}

void Selectable::LateUpdate() {
    // Polled because the public interactable field or a canvas group above can change without any
    // call to this object.
    RefreshState(false);
}

void Selectable::Squeeze(bool down) {
    // A scale of 1 or more means no squeeze, and so does 0 or less.
    if (pressScale >= 1 || pressScale <= 0) return;
    // The rest scale is taken only when no squeeze is under way. A second press during the 0.2 s
    // return would otherwise record a half-shrunk scale, and the object would end up smaller after
    // each quick tap.
    if (down && !squeezed_) restScale_ = transform().localScale();
    squeeze_.Kill();
    squeezed_ = down || squeezed_;
    Vec3 target = down ? restScale_ * pressScale : restScale_;
    squeeze_ =
        TweenScale(transform(), target, down ? 0.06f : 0.2f).SetEase(down ? Ease::OutQuad : Ease::OutBack);
    squeeze_.SetUpdate(true);
    if (!down)
        squeeze_.OnComplete([ref = Ref<Selectable>(this)] {
            // Cleared only when the return has finished, and through a reference that is checked,
            // as the object may be gone by then.
            if (Selectable* s = ref.Get()) s->squeezed_ = false;
        });
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // Set here too, so a press shows as Pressed even if no enter event came before it.
    inside_ = true;
    Squeeze(true);
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (pressed_) Squeeze(false);
    pressed_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The press itself is kept: sliding off shows Normal, and sliding back in shows Pressed again.
    inside_ = false;
    RefreshState(false);
}

}  // namespace bb
