#pragma once
// Root of an interface tree. A root canvas (no canvas above it) covers the whole output: it is
// scaled from its reference resolution to the output size, so the layout is written once for
// 1920x1080 and anchors keep corners in place on any aspect, with no letterbox. Canvases draw in
// order of sortingOrder (then hierarchy order); a nested canvas with overrideSorting starts its own
// layer at its sortingOrder, otherwise it is part of its parent's drawing.
//
// Scale modes: Expand (default) makes the whole reference area fit the output (the canvas grows on
// the longer axis); Shrink fills it; MatchWidthOrHeight blends the width and height ratios by
// `match` (0 width, 1 height); ConstantPixelSize uses scaleFactorConstant.
//
// Templates: {"type": "Canvas", "sortingOrder": 10, "referenceResolution": [1920, 1080],
//             "screenMatchMode": "Expand", "match": 0.5, "overrideSorting": false}
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class Canvas final : public Component {
    BB_COMPONENT(Canvas)
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float match = 0.5f;
    float scaleFactorConstant = 1;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // Enabled with no enabled canvas above it.
    bool isRootCanvas() const;
    // The root canvas of this tree (itself for a root).
    const Canvas* rootCanvas() const;
    // Output pixels per canvas unit (the root's for a nested canvas).
    float scaleFactor() const;
    static float ScaleFactorFor(Vec2 output, Vec2 reference, ScreenMatchMode mode, float match,
                                float constant);
    // The root's rectangle in canvas units, centred on its pivot.
    Rect rootRect() const;
    // Starts its own drawing layer (a root, or nested with overrideSorting).
    bool startsLayer() const { return isRootCanvas() || (overrideSorting && enabled()); }
    // Places a root canvas on the output: centred, scaled by scaleFactor, unrotated.
    void UpdateRootTransform();

    // Enabled canvases of active objects, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    // Lays every canvas out now (the event system and the renderer do it every frame).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unlist();
    bool listed_ = false;
};

// Output size the canvases are laid out for (the render device's size).
Vec2 OutputSize();

}  // namespace bb
