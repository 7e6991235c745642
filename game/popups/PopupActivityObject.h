#pragma once
// The object control panel, opened by tapping a plain physical object (a crate, a wall) in the
// sandbox: weight as a factor of the object's base weight, uniform size, freeze and flip.
#include "game/popups/PopupActivityBase.h"

namespace game {

class ActivityObject;

class PopupActivityObject : public PopupActivityBase {
    BB_COMPONENT(PopupActivityObject)
public:
    static constexpr const char* kPopupName = "PopupActivityObject";
    static inline bb::Ref<PopupActivityObject> Instance;

    static void Reflect(bb::TypeBuilder<PopupActivityObject>& t);
    static PopupActivityObject* Create(ActivityObject* object);
    static void CloseOpen();

    bb::Ref<ActivityObject> target;
    bb::Ref<bb::UiImage> freezeButton;
    bb::Color Active{0.235f, 0.769f, 0.361f, 1};
    bb::Color UnActive{1, 0.549f, 0.102f, 1};

    ActivityObject* Target() const { return target.Get(); }
    void Init(ActivityObject* object);

    void ClickWeght();
    void ClickResize();
    void ClickFreeze();
    void ClickFlip();
    void SetWeghtless();
    void SetSizeX();
    void SetSizeY();

    bool Frozen() const;
    // The weight factor the slider shows: the body's mass over the object's base weight.
    float WeightFactor() const;
    void LateUpdate() override;

private:
    void HideSubPanels();
    void SetUniformSize(bb::Slider* moved, bb::Slider* other);
};

}  // namespace game
