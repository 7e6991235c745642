/*
 * Copies two animated numbers onto the object's transform and sprite, once on waking and then
 * every frame.
 */
#include "game/items/effects/PulseRing.h"

#include "engine/core/GameObject.h"

namespace game {

void PulseRing::Reflect(bb::TypeBuilder<PulseRing>& t) {
    t.Base<bb::Component>();
    t.Field("scale", &PulseRing::scale);
    t.Field("alpha", &PulseRing::alpha);
    t.Field("renderer", &PulseRing::renderer);
}

void PulseRing::Awake() {
    if (!renderer) renderer = GetComponent<bb::SpriteRenderer>();
    // Applies the starting values at once, so the ring does not wait for its first frame to take
    // its size and opacity.
    LateUpdate();
}

void PulseRing::LateUpdate() {
    const bb::Vec3 s = transform().localScale();
    // The transform is written only when the size differs, which spares a ring at rest.
    if (s.x != scale || s.y != scale) transform().SetLocalScale({scale, scale, 1});
    if (bb::SpriteRenderer* picture = renderer.Get()) {
        picture->color.a = alpha;
        if (picture->enabled() != (alpha > 0)) picture->SetEnabled(alpha > 0);
    }
}

}  // namespace game
