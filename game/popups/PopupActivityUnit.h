#pragma once
// The figure control panel, opened by tapping a body part of a living figure in the sandbox: pick
// up a weapon, auto attack with its lock range (slider and circle), weight, freeze and size of the
// tapped part, team, camera follow and flip. One at a time; it closes when its figure dies or
// leaves the world.
#include <vector>

#include "game/popups/PopupActivityBase.h"

namespace game {

class ActivityUnit;
class BodyParts;

class PopupActivityUnit : public PopupActivityBase {
    BB_COMPONENT(PopupActivityUnit)
public:
    static constexpr const char* kPopupName = "PopupActivityUnit";
    static constexpr float kRangeOnOpen = 8;  // the range slider's value when auto attack shows
    static inline bb::Ref<PopupActivityUnit> Instance;

    static void Reflect(bb::TypeBuilder<PopupActivityUnit>& t);
    static PopupActivityUnit* Create(ActivityUnit* unit);
    // Closes the open figure popup, if any.
    static void CloseOpen();

    bb::Ref<ActivityUnit> target;  // the figure being controlled
    bb::Ref<bb::UiImage> buttonAutoAtk, buttonFreeze, buttonFollow;
    bb::Color OnColorAutoAtk{0.235f, 0.769f, 0.361f, 1};
    bb::Color OffColorAutoAtk{1, 0.549f, 0.102f, 1};
    bb::Ref<bb::Slider> sliderAutoAtk;   // lock range of auto attack
    bb::Ref<bb::Text> valueAutoAtk;      // its number
    bb::Ref<bb::GameObject> SetTeamObj;  // the chooser of team numbers: children "Team0".."TeamN"

    ActivityUnit* Target() const { return target.Get(); }
    // The tapped body part when it belongs to the target's figure, else nullptr.
    BodyParts* CurrentPart() const;

    void Init(ActivityUnit* unit);
    void ClearAllSlider();
    // Refresh the size sliders and the weight slider from the current part (another part tapped).
    void SetValueSliderReSize();
    void UpdateWeght(bool isShow);

    // ---- Buttons ----
    void ClickActive();
    void ClickAutoAtk();
    void ClickWeght();
    void ClickTeam();
    void ClickFollowCamera();
    void ClickResize();
    void ClickFreeze();
    void SetFlip();
    void SetTeam(int i);
    void OnCloseBtnClick() override;

    // ---- Sliders ----
    void SetRangeAtk();
    void SetWeghtless();
    void SetSizeX();
    void SetSizeY();

    // States the panel shows, for the driver.
    bool RangeShown() const { return SliderShown(sliderAutoAtk.Get()); }
    bool TeamShown() const;
    bool Following() const;

    void LateUpdate() override;

private:
    void ShowFreezeLook();
    void ShowTeamLook();
    void ShowFollowLook();
    void ShowAutoAtk(bool on);
};

}  // namespace game
