#pragma once
// Alpha and interaction for a whole subtree: alpha multiplies every graphic below, interactable
// false disables every selectable below, blocksRaycasts false lets touches pass through.
//
// Templates: {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true,
//             "ignoreParentGroups": false}
#include "engine/core/Reflection.h"

namespace bb {

class CanvasGroup final : public Component {
    BB_COMPONENT(CanvasGroup)
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the canvas groups above an object (itself included) allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace bb
