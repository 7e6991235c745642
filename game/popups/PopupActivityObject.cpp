/*
 * Runs the control popup of one ActivityObject, held in target: title, freeze, flip, weight and
 * uniform size. Create clears competing popups before Init binds the object, and LateUpdate then
 * refreshes the popup until the object is destroyed or inactive. The weight slider carries a
 * factor on the object's base Weight, and flipping is done here directly on the scale, whose sign
 * the resize code later preserves.
 */
#include "game/popups/PopupActivityObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/ActivityObject.h"
#include "game/screens/PopupManager.h"

namespace game {

void PopupActivityObject::Reflect(bb::TypeBuilder<PopupActivityObject>& t) {
    t.Base<PopupActivityBase>()
        .Field("target", &PopupActivityObject::target)
        .Field("freezeButton", &PopupActivityObject::freezeButton)
        .Field("Active", &PopupActivityObject::Active)
        .Field("UnActive", &PopupActivityObject::UnActive)
        .Method("ClickWeght", &PopupActivityObject::ClickWeght)
        .Method("ClickResize", &PopupActivityObject::ClickResize)
        .Method("ClickFreeze", &PopupActivityObject::ClickFreeze)
        .Method("ClickFlip", &PopupActivityObject::ClickFlip)
        .Method("SetWeghtless", &PopupActivityObject::SetWeghtless)
        .Method("SetSizeX", &PopupActivityObject::SetSizeX)
        .Method("SetSizeY", &PopupActivityObject::SetSizeY);
}

PopupActivityObject* PopupActivityObject::Create(ActivityObject* object) {
    if (PopupManager* popups = PopupManager::Existing()) popups->ClearAllPopupActivity();
    CloseSandboxList();
    return CreateSingle<PopupActivityObject>(Instance, kPopupName,
                                             [object](PopupActivityObject& p) { p.Init(object); });
}

void PopupActivityObject::CloseOpen() {
    // The closing call is skipped for a popup already being destroyed; Instance is cleared
    // regardless.
    if (PopupActivityObject* popup = Instance.Get(); popup && !popup->IsDestroying()) popup->OnCloseBtnClick();
    Instance.Reset();
}

void PopupActivityObject::Init(ActivityObject* object) {
    PlaceAtAnchor();
    // Has to be set before the Frozen() call below, which reads target.
    target = object;
    HideSubPanels();
    if (!object) return;
    if (bb::Text* label = text.Get())
        label->SetText(object->CodeName.empty() ? object->gameObject()->name : object->CodeName);
    SetLook(freezeButton.Get(), Frozen(), Active, UnActive);
}

bool PopupActivityObject::Frozen() const {
    ActivityObject* object = target.Get();
    bb::Rigidbody2D* rb = object ? object->rigidbody.Get() : nullptr;
    return rb && rb->IsAllFrozen();
}

// The body's present mass relative to the base weight: a mass of 6 on a Weight of 4 gives 1.5.
// Without a body, or with a Weight that is zero, negative or NaN, the factor is 1, which also
// avoids the division.
float PopupActivityObject::WeightFactor() const {
    ActivityObject* object = target.Get();
    bb::Rigidbody2D* rb = object ? object->rigidbody.Get() : nullptr;
    if (!rb || !(object->Weight > 0)) return 1;
    return rb->mass() / object->Weight;
}

void PopupActivityObject::HideSubPanels() {
    ShowWeight(false);
    ShowResize(false);
}

// Sets only the slider's value and leaves its range alone, unlike the item popup, which derives
// the range from MaxWeight.
void PopupActivityObject::ClickWeght() {
    HideSubPanels();
    if (!target) return;
    // The slider works as a factor on the base weight, so it shows the current factor.
    SetSlider(sliderWeght.Get(), WeightFactor());
    ShowWeight(true);
}

void PopupActivityObject::ClickResize() {
    HideSubPanels();
    ActivityObject* object = target.Get();
    if (!object) return;
    const bb::Vec3 s = object->transform().localScale();
    // Signs are dropped for display, so a flipped object shows the same size as before the flip.
    SetSlider(sliderX.Get(), std::fabs(s.x));
    SetSlider(sliderY.Get(), std::fabs(s.y));
    ShowResize(true);
}

void PopupActivityObject::ClickFreeze() {
    HideSubPanels();
    ActivityObject* object = target.Get();
    if (!object) return;
    object->Freeze();
    // Frozen() is asked again after the call, so the colour shows the body's actual state.
    SetLook(freezeButton.Get(), Frozen(), Active, UnActive);
}

void PopupActivityObject::ClickFlip() {
    HideSubPanels();
    ActivityObject* object = target.Get();
    if (!object) return;
    const bb::Vec3 s = object->transform().localScale();
    // Only x changes sign: a scale of (2, 2, 1) becomes (-2, 2, 1), and a second flip restores it.
    object->transform().SetLocalScale({-s.x, s.y, s.z});
}

// Passes on the same kind of factor that ClickWeght shows, not a mass.
void PopupActivityObject::SetWeghtless() {
    ActivityObject* object = target.Get();
    bb::Slider* slider = sliderWeght.Get();
    if (object && slider) object->WeightLess(slider->value());
}

void PopupActivityObject::SetUniformSize(bb::Slider* moved, bb::Slider* other) {
    ActivityObject* object = target.Get();
    // Without a body nothing happens at all: neither the object's scale nor the other slider
    // changes.
    if (!object || !object->rigidbody || !moved) return;
    const float v = moved->value();
    SetSlider(other, v);
    // The sign comes from the current x scale, with zero counted as positive: a flipped object and
    // a slider at 0.5 give Resize(-0.5, 0.5).
    object->Resize(SignOf(object->transform().localScale().x) * v, v);
}

void PopupActivityObject::SetSizeX() {
    SetUniformSize(sliderX.Get(), sliderY.Get());
}

void PopupActivityObject::SetSizeY() {
    SetUniformSize(sliderY.Get(), sliderX.Get());
}

void PopupActivityObject::LateUpdate() {
    ActivityObject* object = target.Get();
    // Checked before target is used below; an object that is merely inactive also ends the popup.
    if (!object || object->IsDestroying() || !object->gameObject()->activeInHierarchy()) {
        CloseOpen();
        return;
    }
    ShowValues();
    FollowResize(object->transform().position());
}

}  // namespace game
