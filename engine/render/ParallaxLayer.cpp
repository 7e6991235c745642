/*
 * Offsets a layer from its placed position in proportion to the camera's distance from an anchor;
 * Awake has to record that position before LateUpdate first moves the transform.
 */
#include "engine/render/ParallaxLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bb {

void ParallaxLayer::Reflect(TypeBuilder<ParallaxLayer>& t) {
    t.Field("factor", &ParallaxLayer::factor);
    t.Field("anchor", &ParallaxLayer::anchor);
    t.Field("camera", &ParallaxLayer::camera);
}

void ParallaxLayer::Awake() {
    placed_ = transform().localPosition();
}

Vec3 ParallaxLayer::PositionFor(Vec2 cameraPosition) const {
    Vec2 shift{(cameraPosition.x - anchor.x) * factor.x, (cameraPosition.y - anchor.y) * factor.y};
    return {placed_.x + shift.x, placed_.y + shift.y, placed_.z};
}

void ParallaxLayer::LateUpdate() {
    Camera* cam = camera.Get();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    Vec3 p = cam->transform().position();
    Vec2 now{p.x, p.y};
    // placedOnce_ lets the first frame through, when lastCamera_ holds no camera position yet.
    if (placedOnce_ && now.x == lastCamera_.x && now.y == lastCamera_.y) return;
    placedOnce_ = true;
    lastCamera_ = now;
    transform().SetLocalPosition(PositionFor(now));
}

}  // namespace bb
