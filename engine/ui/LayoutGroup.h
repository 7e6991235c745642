#pragma once
// Base of the components that place their children: padding inside the own rectangle and the
// alignment of the children's block. Children are the active ones with a RectTransform that do
// not ignore layout; the group anchors them to its top-left corner and sets their positions (and
// sizes where it controls them) at every layout pass.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement {
    BB_COMPONENT(LayoutGroup)
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t) {
        t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
    }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside the current rectangle.
    virtual void Arrange() = 0;

    void Awake() override;

protected:
    RectTransform& rectTransform() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // Offset from the start edge (left, or top) for content of that size (padding excluded).
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Alignment on the axis: 0 start (left/top), 0.5 middle, 1 end.
    float AlignmentOnAxis(int axis) const;
    // Puts the child at `pos` from the start edge, with `size` when given (else its own size).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, std::optional<float> size);
    static float ChildSize(const RectTransform& child, int axis);
};

}  // namespace bb
