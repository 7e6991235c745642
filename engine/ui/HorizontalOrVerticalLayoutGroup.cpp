/*
 * Sizes and places children in a single row or column, one axis at a time. A pass collects a min,
 * preferred and flexible size for each child. On the axis the children follow each other on, these
 * add up; on the axis across it, the largest counts. The same totals answer a parent group's size
 * questions and steer the arranging here, so a change to them affects both.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace bb {

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    Sizes s;
    // A size the group does not control is fixed: min and preferred are both the child's own size,
    // so a tight group cannot shrink its slot.
    if (!controls(axis)) {
        s.min = s.preferred = ChildSize(child, axis);
    } else {
        s.min = LayoutUtility::GetMinSize(child, static_cast<Axis>(axis));
        s.preferred = LayoutUtility::GetPreferredSize(child, static_cast<Axis>(axis));
        s.flexible = LayoutUtility::GetFlexibleSize(child, static_cast<Axis>(axis));
    }
    // Force expand lifts flexible to at least 1 and keeps a larger value: 0 becomes 1, 3 stays 3.
    // It also reaches uncontrolled children, whose slot then grows around them.
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

std::vector<HorizontalOrVerticalLayoutGroup::Sizes> HorizontalOrVerticalLayoutGroup::AllChildSizes(
    const std::vector<RectTransform*>& children, int axis) const {
    std::vector<Sizes> sizes;
    sizes.reserve(children.size());
    for (RectTransform* child : children) sizes.push_back(ChildSizes(*child, axis));
    return sizes;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(
    int axis, const std::vector<Sizes>& sizes) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    Sizes total{pad, pad, 0};
    // True for the widths of a column and the heights of a row.
    bool across = vertical_ != (axis == 1);
    for (const Sizes& s : sizes) {
        if (across) {
            total.min = std::max(s.min + pad, total.min);
            total.preferred = std::max(s.preferred + pad, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a gap after each child, so the last one comes off: three children of 100 with
    // spacing 10 and pad 40 give 370 - 10 = 360.
    if (!across && !sizes.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    // Widths go first, so a child is asked for its height only after its width was handed to it.
    ArrangeAxis(0, children);
    ArrangeAxis(1, children);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children) {
    Rect own = rectTransform().rect();
    float size = axis == 0 ? own.width : own.height;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    std::vector<Sizes> sizes = AllChildSizes(children, axis);
    if (across) {
        float inner = size - pad;
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const Sizes& s = sizes[i];
            float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (controls(axis))
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - ChildSize(*child, axis)) * alignment, {});
        }
        return;
    }
    Sizes total = Totals(axis, sizes);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // Nothing can grow, so the whole block is aligned. StartOffset adds the padding itself,
        // hence the subtraction. Otherwise the surplus is split by flexible size: 140 spare over
        // flexible 1 and 3 gives 35 and 105.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - pad);
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    // Between min and preferred all children shrink by the same fraction: min 200, preferred 400
    // and size 300 give 0.5. Equal totals would divide by zero, so they use 0.
    float minMaxLerp =
        total.min != total.preferred ? Clamp01((size - total.min) / (total.preferred - total.min)) : 0;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const Sizes& s = sizes[i];
        float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (controls(axis))
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - ChildSize(*child, axis)) * alignment, {});
        // Advances by the slot, not by the child's own size, which may be smaller when it is
        // uncontrolled.
        pos += childSize + spacing;
    }
}

}  // namespace bb
