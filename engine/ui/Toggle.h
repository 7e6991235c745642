#pragma once
// An on/off control: a click flips isOn (inside a toggle group, a click on the one that is on
// keeps it on unless the group allows switching off). `graphic` is shown while on and
// `offGraphic` while off (with their objects' children when they sit on their own objects);
// onValueChanged gets the new state.
//
// Templates: {"type": "Toggle", "isOn": true, "graphic": "Check", "offGraphic": "Cross",
//   "group": {"path": "..", "component": "ToggleGroup"}, "onValueChanged": [...]}
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace bb {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    BB_COMPONENT(Toggle)
public:
    static void Reflect(TypeBuilder<Toggle>& t);

    Ref<Graphic> graphic;
    Ref<Graphic> offGraphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick() override;
    // What a click does; false when not interactable.
    bool Press();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    const char* defaultStyle() const override { return "default"; }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphics();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on.
//
// Templates: {"type": "ToggleGroup", "allowSwitchOff": false}
class ToggleGroup final : public Component {
    BB_COMPONENT(ToggleGroup)
public:
    static void Reflect(TypeBuilder<ToggleGroup>& t) {
        t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace bb
