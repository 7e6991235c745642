#pragma once
// Sizes its own rectangle to the content: the minimum or preferred size of the layout elements on
// the same object (a layout group's children, a text's words).
//
// Templates: {"type": "ContentSizeFitter", "horizontalFit": "Unconstrained", "verticalFit": "PreferredSize"}
#include "engine/core/Reflection.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class ContentSizeFitter final : public Component {
    BB_COMPONENT(ContentSizeFitter)
public:
    static void Reflect(TypeBuilder<ContentSizeFitter>& t) {
        t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
            .Field("verticalFit", &ContentSizeFitter::verticalFit);
    }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Resizes the rectangle now.
    void Apply();
    void Awake() override;
};

// Clips the drawing and the touches of everything below it to its rectangle (scroll viewports).
//
// Templates: {"type": "RectMask2D"}
class RectMask2D final : public Component {
    BB_COMPONENT(RectMask2D)
public:
    static void Reflect(TypeBuilder<RectMask2D>&) {}
    void Awake() override;
};

}  // namespace bb
