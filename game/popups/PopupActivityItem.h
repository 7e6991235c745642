#pragma once
// The item control panel, opened by tapping a hand-held item in the sandbox: use it once or keep
// using it while the use button is held (the first held use comes at once), aim at the nearest
// figure, weight up to the item's MaxWeight, uniform size, freeze and flip.
#include "game/popups/PopupActivityBase.h"

namespace game {

class ActivityItem;

class PopupActivityItem : public PopupActivityBase {
    BB_COMPONENT(PopupActivityItem)
public:
    static constexpr const char* kPopupName = "PopupActivityItem";
    static constexpr float kMinWeight = 0.1f;  // bottom of the weight slider
    static inline bb::Ref<PopupActivityItem> Instance;

    static void Reflect(bb::TypeBuilder<PopupActivityItem>& t);
    static PopupActivityItem* Create(ActivityItem* item);
    static void CloseOpen();

    bb::Ref<ActivityItem> target;
    bb::Ref<bb::UiImage> buttonAutoAtk, buttonFreeze;
    bb::Color OnColorAutoAtk{0.235f, 0.769f, 0.361f, 1};
    bb::Color OffColorAutoAtk{1, 0.549f, 0.102f, 1};
    bb::Ref<bb::GameObject> Resize;    // shown with the size panel
    bb::Ref<bb::GameObject> ActionObj; // the use and aim buttons

    ActivityItem* Target() const { return target.Get(); }
    void Init(ActivityItem* item);

    void ClickActive();
    void ClickAutoAtk();
    void HoldActive();
    void UnHoldActive();
    void ClickWeght();
    void ClickResize();
    void ClickFreeze();
    void ClickFlip();
    void SetWeghtless();
    void SetSizeX();
    void SetSizeY();

    bool Frozen() const;
    void LateUpdate() override;

private:
    void HideSubPanels();
    void SetUniformSize(bb::Slider* moved, bb::Slider* other);
};

}  // namespace game
