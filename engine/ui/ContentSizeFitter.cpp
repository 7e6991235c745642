/*
 * Sets a rectangle's width and height from the sizes LayoutUtility reports for it, leaving
 * unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace bb {

void ContentSizeFitter::Awake() {
    RequireRectTransform(*gameObject());
}
void RectMask2D::Awake() {
    RequireRectTransform(*gameObject());
}

void ContentSizeFitter::Apply() {
    RectTransform& rt = RequireRectTransform(*gameObject());
    // Width is set before height is measured, so a height that depends on the width can use the
    // new one.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                              : LayoutUtility::GetPreferredSize(rt, axis);
        float current = axis == Axis::Horizontal ? rt.rect().width : rt.rect().height;
        // A size that already matches is not written again.
        if (current != size) rt.SetSizeWithCurrentAnchors(axis, size);
    }
}

}  // namespace bb
