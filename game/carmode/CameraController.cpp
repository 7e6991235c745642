/*
 * Places the car in the camera's view once, then moves the camera along with it after the frame's
 * updates.
 */
#include "game/carmode/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void CameraController::Reflect(bb::TypeBuilder<CameraController>& t) {
    t.Base<bb::Component>()
        .Field("vehiclePos", &CameraController::vehiclePos)
        .Field("offset", &CameraController::offset)
        .Field("BonusOffset", &CameraController::BonusOffset);
}

bb::Vec3 CameraController::SetUp(bb::Transform& vehicle) {
    vehiclePos = &vehicle;
    bb::Camera* cam = gameObject()->GetComponent<bb::Camera>();
    // Viewport x 0 is the left edge; without a camera the object's own x stands in for it.
    const float left = cam ? cam->ViewportToWorldPoint(bb::Vec3{0, 0.5f, 0}).x : transform().position().x;
    const bb::Vec3 start{left + kStartFromLeftEdge, vehicle.position().y, 0};
    vehicle.SetPosition(start);
    // Measured from the car's new place, so the first LateUpdate leaves the camera where it is,
    // apart from BonusOffset.
    offset = transform().position() - start;
    return start;
}

void CameraController::LateUpdate() {
    if (bb::Transform* car = vehiclePos.Get())
        transform().SetPosition(car->position() + offset + BonusOffset);
}

}  // namespace game
