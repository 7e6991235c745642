#pragma once
// What the object control popups (figure, item, object) share: the panel placed at the sandbox
// screen's popup anchor, a title label, a weight slider, and a size panel with two sliders that
// follows its object on screen once the object has moved. Buttons show an on or an off colour.
// Each slider sits in its own small panel (its parent object), which shows and hides with it; the
// size panel is RectSize itself. The value labels beside the sliders show the current numbers.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/PopupBase.h"

namespace game {

class PopupActivityBase : public PopupBase {
    BB_COMPONENT(PopupActivityBase)
public:
    static void Reflect(bb::TypeBuilder<PopupActivityBase>& t);

    // The size panel moves to its object once the object is this far (world units) from where the
    // panel was last placed.
    static constexpr float kFollowDistance = 0.05f;

    bb::Ref<bb::Text> text;                    // title label
    bb::Ref<bb::Slider> sliderWeght;           // weight of the controlled body
    bb::Ref<bb::Slider> sliderX, sliderY;      // scale of the controlled body
    bb::Ref<bb::RectTransform> RectSize;       // the size panel holding sliderX and sliderY
    bb::Ref<bb::Text> valueWeght, valueSizeX, valueSizeY;  // the sliders' numbers
    bb::Ref<bb::Canvas> ParentCanvas;          // the interface canvas the popup lives on
    bb::Ref<bb::RectTransform> RectParentCanvas;  // the popup's own rectangle (the whole canvas)
    bb::Ref<bb::RectTransform> PivotBase;      // the panel's root
    bool isShowResize = false;                 // the size panel is shown
    bb::Vec3 lastPosResize;                    // the object's position when the panel was last placed

    bool WeightShown() const;
    static bool SliderShown(const bb::Slider* slider);
    static void ShowSlider(bb::Slider* slider, bool show);

protected:
    // Finds the canvas and puts the panel at the sandbox screen's popup anchor.
    void PlaceAtAnchor();
    void ShowWeight(bool show);
    void ShowResize(bool show);
    // While the size panel shows: moves it over `world` once that moved more than kFollowDistance.
    void FollowResize(bb::Vec3 world);
    // Moves the size panel inside the screen and off the popup's own buttons.
    void KeepClear(bb::RectTransform& rect, const bb::RectTransform& canvasRect);
    // The value labels follow their sliders.
    void ShowValues();
    static void ShowValue(bb::Text* label, const bb::Slider* slider);
    static void SetLook(bb::UiImage* button, bool on, bb::Color onColor, bb::Color offColor);
    // Sets a slider's range and value without running its handlers.
    static void SetSlider(bb::Slider* slider, float min, float max, float value);
    static void SetSlider(bb::Slider* slider, float value);
    // Closes the sandbox screen's item list, as every object popup does when it opens.
    static void CloseSandboxList();
};

// Scale sliders show the size; a flipped object keeps its mirroring when it is resized.
inline float SignOf(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace game
