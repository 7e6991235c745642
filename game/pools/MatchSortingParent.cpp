#include "game/pools/MatchSortingParent.h"

#include "engine/render/SpriteRenderer.h"
#include "game/pools/ISortingSource.h"

namespace game {

namespace {

// The sorting source on the nearest ancestor that has one (the object itself does not count).
ISortingSource* NearestSource(const bb::Transform& self) {
    for (const bb::Transform* t = self.parent(); t; t = t->parent())
        if (auto* source = t->gameObject()->GetComponent<ISortingSource>()) return source;
    return nullptr;
}

}  // namespace

void MatchSortingParent::Start() {
    if (isAwake) Match();
}

void MatchSortingParent::Match() {
    auto* own = GetComponent<bb::SpriteRenderer>();
    ISortingSource* source = NearestSource(transform());
    bb::Renderer* target = source ? source->SortingRenderer() : nullptr;
    if (!own || !target) return;
    // The layer id follows from the name, so copying the name carries both.
    own->sortingLayerName = target->sortingLayerName;
    own->sortingOrder = target->sortingOrder + 1;
}

}  // namespace game
