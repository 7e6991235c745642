#pragma once
// Points the creator scene's camera at a chosen spot.
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

namespace game {

class CameraCreator : public bb::Component {
    BB_COMPONENT(CameraCreator)
public:
    static CameraCreator* Instance();
    static void Reflect(bb::TypeBuilder<CameraCreator>& t);

    bb::Ref<bb::Camera> camera;  // the creator's camera (the own object's when empty)

    // The camera moves to (point.x, point.y, -10).
    void SetTarget(bb::Vec2 point);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
