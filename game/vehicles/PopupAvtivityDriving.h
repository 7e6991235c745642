#pragma once
// The vehicle popup: opened by tapping a vehicle. Engine and drive toggles, the drive buttons
// (hold buttons: the longer held, the faster, easing off after release), the vehicle's one-off
// action, freezing, weight, size and mirroring.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/PopupBase.h"
#include "game/util/DataFloatEvent.h"

namespace game {

class ActivityDriving;

class PopupAvtivityDriving : public PopupBase {
    BB_COMPONENT(PopupAvtivityDriving)
public:
    static constexpr const char* kPopupName = "PopupAvtivityDriving";
    static inline bb::Ref<PopupAvtivityDriving> instance;
    static void Reflect(bb::TypeBuilder<PopupAvtivityDriving>& t);
    // Registers the closer that the registry's and the touch layer's "close every object popup" runs.
    static void RegisterCloser();

    static PopupAvtivityDriving* Instance() { return instance.Get(); }
    static PopupAvtivityDriving* Create(ActivityDriving& activityDriving);
    static void Close();

    bb::Ref<ActivityDriving> activityDriving;
    bb::Ref<bb::Text> Header;
    bb::Ref<bb::GameObject> sliderWeght;  // the weight slider's panel
    bb::Ref<bb::UiImage> buttonFreeze, buttonActive;
    bb::Color OnColorAutoAtk{1, 0.82f, 0.1f, 1};
    bb::Color OffColorAutoAtk{1, 1, 1, 1};
    bb::Ref<bb::GameObject> Resize;  // the size panel
    bb::Ref<bb::Slider> sliderX, sliderY;
    bool IsActionValued = true;
    std::vector<bb::Ref<bb::GameObject>> ActionGroup;  // the action buttons
    bb::Ref<bb::Transform> RectSize;                   // follows the vehicle while the size panel is shown
    bb::Ref<bb::Transform> PivotBase;                  // the panel placed at the screen's popup anchor
    bool isShowResize = false;
    bb::Vec3 lastPosResize;

    void Init(ActivityDriving& activity);

    void ClickActiveDriving();
    void ClickControllMove(DataFloatEvent direction);
    void ClickControllMove(int direction);
    void ClickActive();
    void ClickForceActive();
    void ClickFreeze();
    void ClickWeght();
    void SetWeightless(float ratio);
    void ClickResize();
    void SetSizeX(float x);
    void SetSizeY(float y);
    void ClickFlip();

    void LateUpdate() override;

private:
    void HideSubPanels();
    void ShowEngine();
    void ShowFreeze();
};

}  // namespace game
