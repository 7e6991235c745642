#pragma once
// Sizes an element offers to layout groups and size fitters. Components that know their content
// (text, images, layout groups) implement ILayoutElement; the LayoutElement component overrides
// them from data. For each value the component of highest priority that gives one (>= 0) wins;
// among equal priorities the largest value. Nothing given reads as 0.
//
// Templates: {"type": "LayoutElement", "ignoreLayout": false, "minWidth": -1, "minHeight": -1,
//   "preferredWidth": 200, "preferredHeight": -1, "flexibleWidth": 1, "flexibleHeight": -1}
#include "engine/core/Reflection.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // -1 when this element has no opinion.
    virtual float minSize(Axis) const { return -1; }
    virtual float preferredSize(Axis) const { return -1; }
    virtual float flexibleSize(Axis) const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class LayoutElement final : public Component, public ILayoutElement {
    BB_COMPONENT(LayoutElement)
public:
    static void Reflect(TypeBuilder<LayoutElement>& t);

    bool ignoreLayout = false;  // left out of the parent's layout group
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    float minSize(Axis a) const override { return a == Axis::Horizontal ? minWidth : minHeight; }
    float preferredSize(Axis a) const override {
        return a == Axis::Horizontal ? preferredWidth : preferredHeight;
    }
    float flexibleSize(Axis a) const override {
        return a == Axis::Horizontal ? flexibleWidth : flexibleHeight;
    }
    int layoutPriority() const override { return priority; }

    void Awake() override;
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, Axis axis);
// Never below the minimum size.
float GetPreferredSize(const RectTransform& rect, Axis axis);
float GetFlexibleSize(const RectTransform& rect, Axis axis);
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace bb
