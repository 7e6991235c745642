/*
 * Shared groundwork for layout groups: it picks the children that take part and turns offsets from
 * the top-left into positions. Derived groups call LayoutChildren first, then StartOffset and
 * SetChildAlongAxis for each axis.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiLookup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bb {

void LayoutGroup::Awake() {
    RequireRectTransform(*gameObject());
}

RectTransform& LayoutGroup::rectTransform() const {
    return RequireRectTransform(*gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        RectTransform* rt = FindUi<RectTransform>(*go);
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // AnchorY grows upwards while offsets here run down from the top, hence the flip.
    return axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    float surplus = available - required;
    // Width 500, padding 20 on both sides and content 300 leave 160; centred, the start is 20 + 80
    // = 100.
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

float LayoutGroup::ChildSize(const RectTransform& child, int axis) {
    return axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, std::optional<float> size) {
    float s = size ? *size : ChildSize(child, axis);
    Vec2 pivot = child.pivot();
    // Converts the edge position to the pivot's. Vertically y points up from the top anchor, so
    // pos 30, height 100 and pivot 0.5 give -80.
    if (axis == 0)
        child.DriveAxis(0, 0.0f, pos + s * pivot.x, size);
    else
        child.DriveAxis(1, 1.0f, -pos - s * (1 - pivot.y), size);
}

}  // namespace bb
