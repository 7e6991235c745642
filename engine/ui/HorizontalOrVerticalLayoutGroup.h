#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. Where the group
// controls a child's size on an axis it gives the child its preferred size, plus a share of the
// spare room by flexible size (force expand counts every child as flexible 1); otherwise the
// child keeps its own size and is only placed.
//
// Templates: {"type": "VerticalLayoutGroup", "spacing": 20, "padding": [24, 24, 24, 24],
//   "childAlignment": "UpperCenter", "childControlWidth": true, "childControlHeight": true,
//   "childForceExpandWidth": true, "childForceExpandHeight": false, "reverseArrangement": false}
#include "engine/ui/LayoutGroup.h"

namespace bb {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    BB_COMPONENT(HorizontalOrVerticalLayoutGroup)
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void Arrange() override;
    float minSize(Axis axis) const override { return Totals(static_cast<int>(axis)).min; }
    float preferredSize(Axis axis) const override { return Totals(static_cast<int>(axis)).preferred; }
    float flexibleSize(Axis axis) const override { return Totals(static_cast<int>(axis)).flexible; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    std::vector<Sizes> AllChildSizes(const std::vector<RectTransform*>& children, int axis) const;
    Sizes Totals(int axis) const { return Totals(axis, AllChildSizes(LayoutChildren(), axis)); }
    Sizes Totals(int axis, const std::vector<Sizes>& sizes) const;
    void ArrangeAxis(int axis, const std::vector<RectTransform*>& children);
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    BB_COMPONENT(HorizontalLayoutGroup)
public:
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); }
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    BB_COMPONENT(VerticalLayoutGroup)
public:
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); }
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace bb
