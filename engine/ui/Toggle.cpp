/*
 * Keeps an on/off state, shows one of two graphics for it, and lets a group hold at most one
 * registered toggle on. Changes pass through Set, which asks the group before switching off and
 * tells it after switching on. The group then switches the others off directly. Toggles are
 * registered while enabled, so a disabled one neither blocks nor is changed by its group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace bb {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("offGraphic", &Toggle::offGraphic)
        .Field("group", &Toggle::group_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphics();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // If this toggle is already on, joining switches off the others in the group.
    if (ToggleGroup* g = group_.Get()) g->Register(this);
    ShowGraphics();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) group->Register(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    if (!on && isOn_ && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The last toggle on in a group stays on.
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    if (on == isOn_) return;
    // Stored before NotifyOn, so the listeners it runs already see this toggle on. The toggle's
    // own event comes last, when the group has settled. `notify` covers only that event: others
    // switched off by the group still raise theirs.
    isOn_ = on;
    if (on && g) g->NotifyOn(this);
    ShowGraphics();
    if (notify) onValueChanged.Invoke(on);
}

// A graphic on its own object is shown with its children (a knob on a coloured track); one on the
// toggle's own object is only switched on and off.
void Toggle::ShowGraphics() {
    auto show = [this](Graphic* g, bool visible) {
        if (!g) return;
        if (g->gameObject() == gameObject())
            g->SetEnabled(visible);
        else
            g->gameObject()->SetActive(visible);
    };
    show(graphic.Get(), isOn_);
    show(offGraphic.Get(), !isOn_);
}

// Returns whether the press was accepted, which is true even when the group keeps the toggle on.
bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick() {
    Press();
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle* t) {
    // OnEnable and SetGroup may both register the same toggle, so duplicates are dropped.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end())
        toggles_.emplace_back(t);
    if (t->isOn()) NotifyOn(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, Ref<Toggle>(t));
}

void ToggleGroup::NotifyOn(Toggle* on) {
    // Loops over a copy, because a listener may enable, disable or regroup toggles and so change
    // toggles_.
    for (auto& ref : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = ref.Get(); t && t != on && t->isOn()) {
            // Written directly rather than through Set, whose stay-on rule could refuse it when
            // the toggle being switched on is not registered.
            t->isOn_ = false;
            t->ShowGraphics();
            t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle that is
    // on.
    allowSwitchOff = true;
    for (auto& ref : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = ref.Get()) t->SetIsOn(false);
    allowSwitchOff = old;
}

}  // namespace bb
