/*
 * Keeps track of the current creator camera component and moves its camera on request.
 */
#include "game/input/CameraCreator.h"

#include "engine/core/Transform.h"

namespace game {

namespace {
bb::Ref<CameraCreator>& TheInstance() {
    static bb::Ref<CameraCreator> instance;
    return instance;
}
}  // namespace

CameraCreator* CameraCreator::Instance() {
    return TheInstance().Get();
}

void CameraCreator::Reflect(bb::TypeBuilder<CameraCreator>& t) {
    t.Field("camera", &CameraCreator::camera).Method("SetTarget", &CameraCreator::SetTarget);
}

void CameraCreator::Awake() {
    // The latest one to awake becomes the instance, so OnDestroy resets the reference only if it
    // still points at this object.
    TheInstance() = this;
    if (!camera) camera = GetComponent<bb::Camera>();  // placed on the camera itself
}

void CameraCreator::OnDestroy() {
    if (TheInstance().Get() == this) TheInstance().Reset();
}

void CameraCreator::SetTarget(bb::Vec2 point) {
    // At z -10 the camera stays off the z 0 plane of the flat scene.
    if (bb::Camera* cam = camera.Get()) cam->transform().SetPosition(bb::Vec3{point.x, point.y, -10});
}

}  // namespace game
