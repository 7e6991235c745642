/*
 * Resolves the layout sizes of an object from the components on it that offer any. The public size
 * functions share one query that weighs the offers by priority, asking for one kind of size at a
 * time. Layout groups offer sizes too, so a question to a nested group can travel down through its
 * children.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiLookup.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bb {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("priority", &LayoutElement::priority);
}

void LayoutElement::Awake() {
    RequireRectTransform(*gameObject());
}

namespace LayoutUtility {

namespace {
// Whether components of this exact class offer layout sizes; remembered per class so the layout's
// many questions cast only the few components that do.
bool OffersSizes(const Component* c) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*c);
    // Compares addresses only; a second type_info object for the same class would just add another
    // entry with the same answer.
    for (const auto& [t, offers] : known)
        if (t == type) return offers;
    bool offers = dynamic_cast<const ILayoutElement*>(c) != nullptr;
    known.emplace_back(type, offers);
    return offers;
}

template <class Get>
float Query(const RectTransform& rect, Get get) {
    float best = -1;
    int bestPriority = INT_MIN;
    for (Component* c : rect.gameObject()->components()) {
        if (!c->enabled() || c->IsDestroying() || !OffersSizes(c)) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c);
        float v = get(*e);
        // Skipped before priorities are compared, so a component without an opinion hides nobody:
        // preferredWidth 200 at priority 1 beats 340 at priority 0, but -1 lets the 340 through.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return std::max(best, 0.0f);
}
}  // namespace

float GetMinSize(const RectTransform& rect, Axis axis) {
    return Query(rect, [axis](const ILayoutElement& e) { return e.minSize(axis); });
}

float GetPreferredSize(const RectTransform& rect, Axis axis) {
    // Minimum and preferred may come from different components, so they can disagree: a minimum of
    // 150 and a preferred 100 give 150.
    return std::max(GetMinSize(rect, axis),
                    Query(rect, [axis](const ILayoutElement& e) { return e.preferredSize(axis); }));
}

float GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return Query(rect, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); });
}

bool IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = FindUi<LayoutElement>(*rect.gameObject());
    // A disabled LayoutElement does not take its object out of the layout.
    return e && e->enabled() && e->ignoreLayout;
}

}  // namespace LayoutUtility
}  // namespace bb
