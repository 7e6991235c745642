/*
 * Swaps the sprite of one renderer on press and puts the normal one back on release; both handlers
 * are exposed by name through reflection.
 */
#include "game/items/SwapHeadClick.h"

#include "engine/core/GameObject.h"

namespace game {

void SwapHeadClick::Reflect(bb::TypeBuilder<SwapHeadClick>& t) {
    t.Base<bb::Component>();
    t.Field("current", &SwapHeadClick::current);
    t.Field("swap", &SwapHeadClick::swap);
    t.Field("currentRenderer", &SwapHeadClick::currentRenderer);
    t.Method("OnPress", &SwapHeadClick::OnPress);
    t.Method("OnRelease", &SwapHeadClick::OnRelease);
}

void SwapHeadClick::Awake() {
    // A renderer set in the template is kept; only an empty reference is filled.
    if (!currentRenderer) currentRenderer = GetComponent<bb::SpriteRenderer>();
}

void SwapHeadClick::OnPress() {
    // Without a swap sprite the picture stays as it is.
    if (bb::SpriteRenderer* r = currentRenderer.Get(); r && swap) r->sprite = swap;
}

void SwapHeadClick::OnRelease() {
    if (bb::SpriteRenderer* r = currentRenderer.Get(); r && current) r->sprite = current;
}

}  // namespace game
