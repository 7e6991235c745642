/*
 * Runs the control panel for one figure. Create clears other control panels and binds the figure
 * through Init; after that, the Click handlers collapse the sub-panels before opening their own,
 * and the slider handlers pass values to the ActivityUnit. Two things steer it: target, fixed at
 * Init, and the tapped part, looked up again from BattleManager at each use, so one open panel can
 * serve different parts of the figure. LateUpdate refreshes the numbers and title and closes the
 * panel once the figure is gone.
 */
#include "game/popups/PopupActivityUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UiLookup.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/screens/PopupManager.h"
#include "game/world/BattleManager.h"

namespace game {

// The registered strings are separate from the C++ identifiers, so renaming a member does not
// rename what is registered here.
void PopupActivityUnit::Reflect(bb::TypeBuilder<PopupActivityUnit>& t) {
    t.Base<PopupActivityBase>()
        .Field("target", &PopupActivityUnit::target)
        .Field("buttonAutoAtk", &PopupActivityUnit::buttonAutoAtk)
        .Field("buttonFreeze", &PopupActivityUnit::buttonFreeze)
        .Field("buttonFollow", &PopupActivityUnit::buttonFollow)
        .Field("OnColorAutoAtk", &PopupActivityUnit::OnColorAutoAtk)
        .Field("OffColorAutoAtk", &PopupActivityUnit::OffColorAutoAtk)
        .Field("sliderAutoAtk", &PopupActivityUnit::sliderAutoAtk)
        .Field("valueAutoAtk", &PopupActivityUnit::valueAutoAtk)
        .Field("SetTeamObj", &PopupActivityUnit::SetTeamObj)
        .Method("ClickActive", &PopupActivityUnit::ClickActive)
        .Method("ClickAutoAtk", &PopupActivityUnit::ClickAutoAtk)
        .Method("ClickWeght", &PopupActivityUnit::ClickWeght)
        .Method("ClickTeam", &PopupActivityUnit::ClickTeam)
        .Method("ClickFollowCamera", &PopupActivityUnit::ClickFollowCamera)
        .Method("ClickResize", &PopupActivityUnit::ClickResize)
        .Method("ClickFreeze", &PopupActivityUnit::ClickFreeze)
        .Method("SetFlip", &PopupActivityUnit::SetFlip)
        .Method("SetTeam", &PopupActivityUnit::SetTeam)
        .Method("SetRangeAtk", &PopupActivityUnit::SetRangeAtk)
        .Method("SetWeghtless", &PopupActivityUnit::SetWeghtless)
        .Method("SetSizeX", &PopupActivityUnit::SetSizeX)
        .Method("SetSizeY", &PopupActivityUnit::SetSizeY);
}

// A null unit is tolerated: Init skips the figure calls and the first LateUpdate closes the panel
// again.
PopupActivityUnit* PopupActivityUnit::Create(ActivityUnit* unit) {
    if (PopupManager* popups = PopupManager::Existing()) popups->ClearAllPopupActivity();
    CloseSandboxList();
    return CreateSingle<PopupActivityUnit>(Instance, kPopupName, [unit](PopupActivityUnit& p) { p.Init(unit); });
}

// Closing goes through OnCloseBtnClick so that the range circle is hidden too. A popup already
// being destroyed is not closed twice, but the reference is dropped either way.
void PopupActivityUnit::CloseOpen() {
    if (PopupActivityUnit* popup = Instance.Get(); popup && !popup->IsDestroying()) popup->OnCloseBtnClick();
    Instance.Reset();
}

// The part is found by the instance id text of the last touched object, so a touch outside this
// figure finds no part. Don't keep the result across taps.
BodyParts* PopupActivityUnit::CurrentPart() const {
    ActivityUnit* activity = target.Get();
    Unit* unit = activity ? activity->unit.Get() : nullptr;
    BattleManager* registry = BattleManager::Instance();
    bb::GameObject* touched = registry ? registry->LastTouched() : nullptr;
    if (!unit || !touched || touched->IsDestroying()) return nullptr;
    return unit->GetBodyParts(touched->InstanceIdText());
}

// target must be set before the calls below, which read it. UpdateWeght(false) loads the weight
// slider without showing it and paints the freeze button. The range slider comes last because
// ClearAllSlider would hide it.
void PopupActivityUnit::Init(ActivityUnit* unit) {
    PlaceAtAnchor();
    target = unit;
    ClearAllSlider();
    UpdateWeght(false);
    ShowFollowLook();
    ShowTeamLook();
    const bool on = unit && unit->ReadyFight;
    SetLook(buttonAutoAtk.Get(), on, OnColorAutoAtk, OffColorAutoAtk);
    if (on) ShowAutoAtk(true);
}

// Also hides the range circle, which is drawn by the figure and not by this panel.
void PopupActivityUnit::ClearAllSlider() {
    ShowSlider(sliderAutoAtk.Get(), false);
    if (ActivityUnit* unit = target.Get()) unit->ShowFXRangeAtk(false);
    ShowWeight(false);
    ShowResize(false);
    if (bb::GameObject* team = SetTeamObj.Get()) team->SetActive(false);
}

// Opening puts 8 into both the slider and the figure, replacing the range set before. Switching
// off hides only the slider; the circle is already hidden by the ClearAllSlider call in
// ClickAutoAtk.
void PopupActivityUnit::ShowAutoAtk(bool on) {
    ShowSlider(sliderAutoAtk.Get(), on);
    if (!on) return;
    SetSlider(sliderAutoAtk.Get(), kRangeOnOpen);
    if (ActivityUnit* unit = target.Get()) unit->SetRangeAtk(kRangeOnOpen, true);
}

// A flipped part has a negative scale, so the sliders get the magnitude: a scale of (-1.5, 1.2)
// shows as 1.5 and 1.2. SetSizeX and SetSizeY put the sign back.
void PopupActivityUnit::SetValueSliderReSize() {
    BodyParts* part = CurrentPart();
    if (!part) return;
    const bb::Vec3 s = part->transform().localScale();
    SetSlider(sliderX.Get(), std::fabs(s.x));
    SetSlider(sliderY.Get(), std::fabs(s.y));
    lastPosResize = bb::Vec3{1e9f, 1e9f, 0};  // the panel moves to the newly tapped part
}

// With limits 2 to 10 and a mass of 0.5, the slider runs from 0.5 to 10 and stands at 0.5. Without
// a body the weight panel stays hidden even when isShow is true.
void PopupActivityUnit::UpdateWeght(bool isShow) {
    BodyParts* part = CurrentPart();
    bb::Rigidbody2D* rb = part ? part->rgBody.Get() : nullptr;
    // A part lighter (or heavier) than its slider's range widens the range, so the slider shows the
    // true mass and the player can bring the part back to it.
    if (rb)
        SetSlider(sliderWeght.Get(), std::min(part->MinWeight, rb->mass()), std::max(part->MaxWeight, rb->mass()),
                  rb->mass());
    ShowWeight(isShow && rb);
    ShowFreezeLook();
}

// Lit only when the body reports itself fully frozen; a missing part or body shows as off.
void PopupActivityUnit::ShowFreezeLook() {
    BodyParts* part = CurrentPart();
    bb::Rigidbody2D* rb = part ? part->rgBody.Get() : nullptr;
    SetLook(buttonFreeze.Get(), rb && rb->IsAllFrozen(), OnColorAutoAtk, OffColorAutoAtk);
}

bool PopupActivityUnit::TeamShown() const {
    const bb::GameObject* team = SetTeamObj.Get();
    return team && team->activeSelf();
}

// The whole name must match: team 1 lights "Team1" but not "Team10". Children without the "Team"
// prefix keep their colour.
void PopupActivityUnit::ShowTeamLook() {
    bb::GameObject* chooser = SetTeamObj.Get();
    ActivityUnit* activity = target.Get();
    Unit* unit = activity ? activity->unit.Get() : nullptr;
    if (!chooser || !unit) return;
    for (bb::Transform* child : chooser->transform().children()) {
        const std::string& name = child->gameObject()->name;
        if (name.rfind("Team", 0) != 0) continue;
        const bool chosen = name == "Team" + std::to_string(unit->TeamID());
        SetLook(bb::FindUi<bb::UiImage>(*child->gameObject()), chosen, OnColorAutoAtk, OffColorAutoAtk);
    }
}

// No flag is stored: the camera's current target is compared with the torso's transform by
// address. The button itself is repainted only by Init and ClickFollowCamera.
bool PopupActivityUnit::Following() const {
    ActivityUnit* activity = target.Get();
    Unit* unit = activity ? activity->unit.Get() : nullptr;
    BattleManager* registry = BattleManager::Instance();
    bb::Rigidbody2D* torso = unit ? unit->rgMainMovement.Get() : nullptr;
    return registry && torso && registry->CameraTarget() == &torso->transform();
}

void PopupActivityUnit::ShowFollowLook() {
    SetLook(buttonFollow.Get(), Following(), OnColorAutoAtk, OffColorAutoAtk);
}

// ---- Buttons ----

void PopupActivityUnit::ClickActive() {
    ClearAllSlider();
    if (ActivityUnit* unit = target.Get()) unit->PickUpObj();
}

// ReadyFight is read after StartAutoAtk, so the button and slider show the state the figure ended
// up in.
void PopupActivityUnit::ClickAutoAtk() {
    ClearAllSlider();
    ActivityUnit* unit = target.Get();
    if (!unit) return;
    unit->StartAutoAtk();
    SetLook(buttonAutoAtk.Get(), unit->ReadyFight, OnColorAutoAtk, OffColorAutoAtk);
    ShowAutoAtk(unit->ReadyFight);
}

// The order matters: ClearAllSlider hides the weight panel that UpdateWeght then shows.
void PopupActivityUnit::ClickWeght() {
    ClearAllSlider();
    UpdateWeght(true);
}

void PopupActivityUnit::ClickTeam() {
    ClearAllSlider();
    if (bb::GameObject* team = SetTeamObj.Get()) team->SetActive(true);
    ShowTeamLook();
}

void PopupActivityUnit::ClickFollowCamera() {
    ClearAllSlider();
    if (ActivityUnit* unit = target.Get()) unit->ClickFollowCameraBattle();
    ShowFollowLook();
}

// The sliders are loaded before they appear, and with no current part the size panel stays closed.
void PopupActivityUnit::ClickResize() {
    ClearAllSlider();
    if (!CurrentPart()) return;
    SetValueSliderReSize();
    ShowResize(true);
}

// The look is repainted from the body after the call instead of being toggled here.
void PopupActivityUnit::ClickFreeze() {
    ClearAllSlider();
    BodyParts* part = CurrentPart();
    ActivityUnit* unit = target.Get();
    if (!part || !unit) return;
    unit->FreezeBodyParts(part);
    ShowFreezeLook();
}

void PopupActivityUnit::SetFlip() {
    ClearAllSlider();
    if (ActivityUnit* unit = target.Get()) unit->Flip();
}

// Unlike the Click handlers this does not collapse the sub-panels, so the chooser stays open for
// another pick.
void PopupActivityUnit::SetTeam(int i) {
    if (ActivityUnit* unit = target.Get()) unit->SetTeam(i);
    ShowTeamLook();
}

// The circle belongs to the figure and would not go away with the panel, so it is switched off
// before the base class closes the popup.
void PopupActivityUnit::OnCloseBtnClick() {
    if (ActivityUnit* unit = target.Get()) unit->ShowFXRangeAtk(false);
    PopupBase::OnCloseBtnClick();
}

// ---- Sliders ----

void PopupActivityUnit::SetRangeAtk() {
    ActivityUnit* unit = target.Get();
    bb::Slider* slider = sliderAutoAtk.Get();
    if (unit && slider) unit->SetRangeAtk(slider->value(), true);
}

// The current part is only a guard here; the figure receives just the slider's value.
void PopupActivityUnit::SetWeghtless() {
    ActivityUnit* unit = target.Get();
    bb::Slider* slider = sliderWeght.Get();
    if (unit && slider && CurrentPart()) unit->SetWeightless(slider->value());
}

// Changes x alone and keeps the flip: with scale (-1, 1.2) and the slider at 1.5, the figure gets
// Resize(-1.5, 1.2).
void PopupActivityUnit::SetSizeX() {
    BodyParts* part = CurrentPart();
    ActivityUnit* unit = target.Get();
    bb::Slider* slider = sliderX.Get();
    if (!part || !unit || !slider) return;
    const bb::Vec3 s = part->transform().localScale();
    unit->Resize(SignOf(s.x) * slider->value(), s.y);
}

void PopupActivityUnit::SetSizeY() {
    BodyParts* part = CurrentPart();
    ActivityUnit* unit = target.Get();
    bb::Slider* slider = sliderY.Get();
    if (!part || !unit || !slider) return;
    const bb::Vec3 s = part->transform().localScale();
    unit->Resize(s.x, SignOf(s.y) * slider->value());
}

// ---- Frame ----

void PopupActivityUnit::LateUpdate() {
    // These checks run before anything is drawn, and the return keeps a closing panel from being
    // updated.
    ActivityUnit* activity = target.Get();
    Unit* unit = activity ? activity->unit.Get() : nullptr;
    // The figure died or left the world: nothing is left to control.
    if (!unit || unit->IsDestroying() || unit->isDeath || !unit->gameObject()->activeInHierarchy()) {
        CloseOpen();
        return;
    }
    ShowValues();
    if (RangeShown()) ShowValue(valueAutoAtk.Get(), sliderAutoAtk.Get());
    BattleManager* registry = BattleManager::Instance();
    bb::GameObject* touched = registry ? registry->LastTouched() : nullptr;
    // The title follows the touched object whatever it is, while the size panel moves only for a
    // part of this figure.
    if (!touched || touched->IsDestroying()) return;
    if (bb::Text* label = text.Get()) label->SetText(touched->name);
    if (CurrentPart()) FollowResize(touched->transform().position());
}

}  // namespace game
