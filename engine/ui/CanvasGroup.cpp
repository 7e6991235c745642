/*
 * Combines the enabled groups from an object upward: alphas multiply, so 0.5 under 0.5 gives 0.25,
 * and one false flag is enough.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiLookup.h"

#include "engine/core/GameObject.h"

namespace bb {

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = FindUi<CanvasGroup>(*t->gameObject());
        if (!g || !g->enabled()) continue;
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        // Tested last, so the group that stops the walk still counts.
        if (g->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace bb
