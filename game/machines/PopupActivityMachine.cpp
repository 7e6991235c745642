/*
 * Shows one machine's settings and writes the user's changes straight to its controller, body and
 * transform. Create closes competing popups and lists, then Init fills the widgets from the
 * machine. The target is a weak link that is looked up again in each handler, so a machine
 * destroyed while the popup is open turns the buttons into no-ops. The weight and size panels
 * share the popup, and the handlers hide both before they open one.
 */
#include "game/machines/PopupActivityMachine.h"

#include "engine/ui/Canvas.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenMain.h"

namespace game {

void PopupActivityMachine::Reflect(bb::TypeBuilder<PopupActivityMachine>& t) {
    t.Base<PopupBase>()
        .Field("text", &PopupActivityMachine::text)
        .Field("sliderWeght", &PopupActivityMachine::sliderWeght)
        .Field("sliderX", &PopupActivityMachine::sliderX)
        .Field("sliderY", &PopupActivityMachine::sliderY)
        .Field("WeightPanel", &PopupActivityMachine::WeightPanel)
        .Field("RectSize", &PopupActivityMachine::RectSize)
        .Field("PivotBase", &PopupActivityMachine::PivotBase)
        .Field("activeButton", &PopupActivityMachine::activeButton)
        .Field("freezeButton", &PopupActivityMachine::freezeButton)
        .Field("Active", &PopupActivityMachine::Active)
        .Field("UnActive", &PopupActivityMachine::UnActive)
        .Method("ClickActive", &PopupActivityMachine::ClickActive)
        .Method("ClickWeght", &PopupActivityMachine::ClickWeght)
        .Method("ClickResize", &PopupActivityMachine::ClickResize)
        .Method("ClickFreeze", &PopupActivityMachine::ClickFreeze)
        .Method("ClickFlip", &PopupActivityMachine::ClickFlip)
        .Method("SetWeghtless", &PopupActivityMachine::SetWeghtless)
        .Method("SetSizeX", &PopupActivityMachine::SetSizeX)
        .Method("SetSizeY", &PopupActivityMachine::SetSizeY);
}

PopupActivityMachine* PopupActivityMachine::Create(MachineController& machine) {
    if (PopupManager* popups = PopupManager::Instance()) popups->ClearAllPopupActivity();
    if (ScreenMain* screen = ScreenMain::Instance()) screen->CloseListSelected();
    // Init runs inside a callback, so the machine is passed as a ref and tested there.
    bb::Ref<MachineController> ref(&machine);
    return CreateSingle<PopupActivityMachine>(instance, kPopupName, [ref](PopupActivityMachine& p) {
        if (MachineController* m = ref.Get()) p.Init(*m);
    });
}

void PopupActivityMachine::Close() { DestroyInstance(instance); }

void PopupActivityMachine::Init(MachineController& machine) {
    if (ScreenMain* screen = ScreenMain::Instance())
        if (bb::Transform* anchor = screen->PivotActivityPopup.Get(); anchor && PivotBase) {
            bb::Canvas::ForceUpdateCanvases();  // the anchor's place is needed now, before this frame's layout
            PivotBase->SetPosition(anchor->position());
        }
    // Must precede the call to Body() below, which finds the body through target.
    target = &machine;
    if (bb::Text* title = text.Get()) title->SetText(machine.CodeName);
    HideSubPanels();
    if (bb::Slider* s = sliderWeght.Get()) {
        // The range comes from the machine, so it is set again for each machine the popup is
        // opened on.
        s->minValue = machine.MinWeght;
        s->maxValue = machine.MaxWeght;
    }
    ShowState(activeButton.Get(), machine.isActive);
    bb::Rigidbody2D* body = Body();
    ShowState(freezeButton.Get(), body && body->IsAllFrozen());
}

bb::Rigidbody2D* PopupActivityMachine::Body() const {
    MachineController* m = target.Get();
    // Null when the machine is gone or has no body; callers test for both with one check.
    return m ? m->rigidbody.Get() : nullptr;
}

void PopupActivityMachine::ShowState(bb::UiImage* button, bool on) const {
    if (button) button->color = on ? Active : UnActive;
}

bb::GameObject& PopupActivityMachine::WeightPanelObject(bb::Slider& slider) const {
    bb::GameObject* panel = WeightPanel.Get();
    // Without a separate panel the slider's own object is shown and hidden instead.
    return panel ? *panel : *slider.gameObject();
}

void PopupActivityMachine::HideSubPanels() {
    if (bb::Slider* s = sliderWeght.Get()) WeightPanelObject(*s).SetActive(false);
    if (bb::GameObject* size = RectSize.Get()) size->SetActive(false);
}

void PopupActivityMachine::ClickActive() {
    MachineController* m = target.Get();
    if (!m) return;
    m->ActiveMachine();
    // The flag is read back after the toggle, since a machine that does not hold is off again at
    // once and its button stays in the UnActive colour.
    ShowState(activeButton.Get(), m->isActive);
}

void PopupActivityMachine::ClickWeght() {
    HideSubPanels();
    bb::Slider* s = sliderWeght.Get();
    bb::Rigidbody2D* body = Body();
    // Both panels are hidden by now, so a machine without a body just closes whatever was open.
    if (!s || !body) return;
    // Set without notifying, so opening the panel does not send the value back as if the user had
    // moved the slider.
    s->SetValueWithoutNotify(body->mass());
    WeightPanelObject(*s).SetActive(true);
}

void PopupActivityMachine::ClickResize() {
    HideSubPanels();
    MachineController* m = target.Get();
    if (!m) return;
    const bb::Vec3 scale = m->transform().localScale();
    if (bb::Slider* x = sliderX.Get()) x->SetValueWithoutNotify(scale.x);
    if (bb::Slider* y = sliderY.Get()) y->SetValueWithoutNotify(scale.y);
    if (bb::GameObject* size = RectSize.Get()) size->SetActive(true);
}

void PopupActivityMachine::ClickFreeze() {
    HideSubPanels();
    bb::Rigidbody2D* body = Body();
    if (!body) return;
    // A body with just some axes frozen counts as not frozen, so the first click freezes
    // everything and the second releases all axes, including those frozen before.
    const bool freeze = !body->IsAllFrozen();
    body->SetConstraints(freeze ? bb::RigidbodyConstraints2D::FreezeAll : bb::RigidbodyConstraints2D::None);
    ShowState(freezeButton.Get(), freeze);
}

void PopupActivityMachine::ClickFlip() {
    HideSubPanels();
    MachineController* m = target.Get();
    if (!m) return;
    bb::Vec3 s = m->transform().localScale();
    // Mirrors the machine by negating the x scale; a second click restores it.
    s.x = -s.x;
    m->transform().SetLocalScale(s);
}

void PopupActivityMachine::SetWeghtless(float value) {
    if (bb::Rigidbody2D* body = Body()) body->SetMass(value);
}

void PopupActivityMachine::SetSizeX(float value) {
    // The two sliders move together because the scale is uniform. Notifying here could make
    // SetSizeX and SetSizeY call each other in turn.
    if (bb::Slider* y = sliderY.Get()) y->SetValueWithoutNotify(value);
    if (MachineController* m = target.Get()) m->transform().SetLocalScale({value, value, 0});
}

void PopupActivityMachine::SetSizeY(float value) {
    // Mirrors SetSizeX: dragging y to 1.5 puts the x slider at 1.5 and scales both axes by it.
    if (bb::Slider* x = sliderX.Get()) x->SetValueWithoutNotify(value);
    if (MachineController* m = target.Get()) m->transform().SetLocalScale({value, value, 0});
}

}  // namespace game
