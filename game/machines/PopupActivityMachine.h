#pragma once
// The machine control panel: switch on/off, weight, size, freeze and flip of the tapped machine.
// At most one object popup is open; opening it closes the others.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/machines/MachineController.h"
#include "game/screens/PopupBase.h"

namespace game {

class PopupActivityMachine : public PopupBase {
    BB_COMPONENT(PopupActivityMachine)
public:
    static constexpr const char* kPopupName = "PopupActivityMachine";
    static inline bb::Ref<PopupActivityMachine> instance;

    static void Reflect(bb::TypeBuilder<PopupActivityMachine>& t);
    static PopupActivityMachine* Create(MachineController& target);
    static void Close();
    static PopupActivityMachine* Instance() { return instance.Get(); }

    bb::Ref<MachineController> target;
    bb::Ref<bb::Text> text;
    bb::Ref<bb::Slider> sliderWeght, sliderX, sliderY;
    bb::Ref<bb::GameObject> WeightPanel;  // the weight slider's panel (the slider alone when absent)
    bb::Ref<bb::GameObject> RectSize;
    bb::Ref<bb::Transform> PivotBase;
    bb::Ref<bb::UiImage> activeButton, freezeButton;
    bb::Color Active{1, 0.82f, 0.1f, 1}, UnActive{1, 1, 1, 1};

    void Init(MachineController& machine);
    void ClickActive();
    void ClickWeght();
    void ClickResize();
    void ClickFreeze();
    void ClickFlip();
    void SetWeghtless(float value);
    void SetSizeX(float value);
    void SetSizeY(float value);

private:
    void HideSubPanels();
    bb::GameObject& WeightPanelObject(bb::Slider& slider) const;
    bb::Rigidbody2D* Body() const;
    void ShowState(bb::UiImage* button, bool on) const;
};

}  // namespace game
