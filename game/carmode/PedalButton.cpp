/*
 * Keeps one pressed flag between the pointer events and the listeners, so that OnPress and
 * OnRelease are raised strictly in turn.
 */
#include "game/carmode/PedalButton.h"

#include "engine/core/GameObject.h"

namespace game {

void PedalButton::Reflect(bb::TypeBuilder<PedalButton>& t) {
    t.Base<bb::Component>()
        .Field("OnPress", &PedalButton::OnPress)
        .Field("OnRelease", &PedalButton::OnRelease)
        .Field("pressedScale", &PedalButton::pressedScale);
}

void PedalButton::OnPointerDown(bb::PointerEventData&) {
    Press();
}

void PedalButton::OnPointerUp(bb::PointerEventData&) {
    Release();
}

// A pedal hidden while held (the result screen) lets go.
void PedalButton::OnDisable() {
    Release();
}

void PedalButton::Press() {
    if (isPressed) return;
    isPressed = true;
    transform().SetLocalScale(bb::Vec3{pressedScale, pressedScale, 1});
    OnPress.Invoke();
}

void PedalButton::Release() {
    if (!isPressed) return;
    // Cleared before OnRelease is raised: if a listener hides the pedal, OnDisable comes back here
    // and finds nothing left to release.
    isPressed = false;
    transform().SetLocalScale(bb::Vec3{1, 1, 1});
    OnRelease.Invoke();
}

}  // namespace game
