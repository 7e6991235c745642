#pragma once
// The building block panel of builder mode, opened by touching a block: nudges and turns the
// block (small steps or 45 degrees), sets its weight (1..1000) and size (1..3), and takes it out
// of its group. It always edits the block the touch layer picked last.
#include "game/popups/PopupActivityBase.h"

namespace game {

class BuildingObject;

class PopupBuilderActivity : public PopupActivityBase {
    BB_COMPONENT(PopupBuilderActivity)
public:
    static constexpr const char* kPopupName = "PopupBuilderActivity";
    static constexpr float kMinWeight = 1, kMaxWeight = 1000;
    static constexpr float kMinSize = 1, kMaxSize = 3;
    static inline bb::Ref<PopupBuilderActivity> Instance;

    static void Reflect(bb::TypeBuilder<PopupBuilderActivity>& t);
    static PopupBuilderActivity* Create();
    static void CloseOpen();

    // ---- Panel content ----
    bb::Ref<bb::Slider> sliderWeight, sliderResize;
    bb::Ref<bb::Text> valueWeight, valueResize;
    bb::Ref<bb::GameObject> positions;  // the move and rotate buttons
    bb::Color Selected{0.235f, 0.769f, 0.361f, 1};
    bb::Color UnSelected{1, 0.549f, 0.102f, 1};
    float StepMove = 0.1f;   // world units per move press
    float StepRotate = 5;    // degrees per rotate press
    bb::Ref<bb::UiImage> WeightBnt, ResizeBnt;

    // The block being edited: the touch layer's last builder pick.
    BuildingObject* Block() const;
    void Init();

    void OnClickPositions();
    void ClickMoveUp(int direction);
    void ClickMoveRight(int direction);
    void ClickRotate(int direction);
    void ClickRotate45(int direction);
    void ClickUnGroup();
    void ClickWeightless();
    void ChangeWeight();
    void ClickReSizeless();
    void ChangeReSize();

    void LateUpdate() override;

private:
    void HideSliders();
    void Moved();
};

}  // namespace game
