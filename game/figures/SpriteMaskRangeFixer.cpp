/*
 * Hands each part a band of three sorting orders from a shared counter, so parts fixed one after
 * another do not overlap until the counter wraps. Fix runs at Start; AdoptClothes serves clothes
 * that arrive later and reads the order back from the mask, because the counter may have moved on
 * by then.
 */
#include "game/figures/SpriteMaskRangeFixer.h"

namespace game {

int SpriteMaskRangeFixer::index = 0;

void SpriteMaskRangeFixer::Reflect(bb::TypeBuilder<SpriteMaskRangeFixer>& t) {
    t.Base<bb::Component>();
    t.Field("renderer", &SpriteMaskRangeFixer::renderer);
    t.Field("rendererClothes", &SpriteMaskRangeFixer::rendererClothes);
    t.Field("mask", &SpriteMaskRangeFixer::mask);
    t.Field("sortingLayerName", &SpriteMaskRangeFixer::sortingLayerName);
}

void SpriteMaskRangeFixer::Fix() {
    bb::SpriteRenderer* part = renderer.Get();
    bb::SpriteMask* m = mask.Get();
    if (!part || !m) return;
    m->sprite = part->sprite;
    // From index 0 the band ends at 3: the part draws at 2, its clothes at 3, and the mask range
    // is (1, 3].
    index += 3;
    sortingLayerName = part->sortingLayerName;
    part->sortingOrder = index - 1;
    if (bb::SpriteRenderer* clothes = rendererClothes.Get()) {
        clothes->sortingLayerName = sortingLayerName;
        clothes->sortingOrder = index;
    }
    // The mask acts on orders in (back, front]: the part and its clothes.
    m->isCustomRangeActive = true;
    m->backSortingLayerName = sortingLayerName;
    m->backSortingOrder = index - 2;
    m->frontSortingLayerName = sortingLayerName;
    m->frontSortingOrder = index;
    // In steps of 3 the counter passes 999 and wraps at 1002, so the next band ends at 3 again.
    if (index >= 1000) index = 0;
}

void SpriteMaskRangeFixer::AdoptClothes(bb::SpriteRenderer& clothes) {
    rendererClothes = &clothes;
    const bb::SpriteMask* m = mask.Get();
    if (!m || !m->isCustomRangeActive) return;  // not fixed yet: Fix does it
    clothes.sortingLayerName = sortingLayerName;
    clothes.sortingOrder = m->frontSortingOrder;
}

}  // namespace game
