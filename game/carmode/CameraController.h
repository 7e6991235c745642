#pragma once
// Keeps the car-mode camera at a fixed offset from the car.
#include "engine/core/Reflection.h"

namespace game {

class CameraController : public bb::Component {
    BB_COMPONENT(CameraController)
public:
    static void Reflect(bb::TypeBuilder<CameraController>& t);

    static constexpr float kStartFromLeftEdge = 3;  // the car starts this far right of the view's left edge

    bb::Ref<bb::Transform> vehiclePos;
    bb::Vec3 offset;
    bb::Vec3 BonusOffset;  // shifts the view ahead of the car

    // Puts the car near the view's left edge at its own height and remembers the camera's offset
    // from it; returns the car's start position.
    bb::Vec3 SetUp(bb::Transform& vehicle);
    void LateUpdate() override;
};

}  // namespace game
