#pragma once
// A background layer that follows the camera by a share of its movement, so it seems to lie at its
// own depth: factor 0 stays put with the world, 1 travels with the camera (as far as the sky),
// 0.5 drifts at half the camera's speed. x and y have their own factor.
//
// The layer stands at its placed position while the camera is at `anchor`; after the updates of
// each frame it moves to placed + (camera - anchor) * factor, and only when the camera has moved.
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

namespace bb {

class ParallaxLayer : public Component {
    BB_COMPONENT(ParallaxLayer)
public:
    static void Reflect(TypeBuilder<ParallaxLayer>& t);

    Vec2 factor{0.5f, 0.5f};  // share of the camera's movement the layer follows
    Vec2 anchor;              // camera position at which the layer stands where it was placed
    Ref<Camera> camera;       // the camera followed; the main camera when empty

    // Where the layer stands for a camera at `cameraPosition`.
    Vec3 PositionFor(Vec2 cameraPosition) const;

    void Awake() override;
    void LateUpdate() override;

private:
    Vec3 placed_;  // local position as placed in the scene
    Vec2 lastCamera_;
    bool placedOnce_ = false;
};

}  // namespace bb
