#pragma once
// A vehicle's control surface for its popup and the touch layer: the engine toggle, the drive
// toggle, freezing, weight, size and mirroring of the vehicle.
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {
class Rigidbody2D;
}

namespace game {

class DrivingController;

class ActivityDriving : public bb::Component {
    BB_COMPONENT(ActivityDriving)
public:
    static void Reflect(bb::TypeBuilder<ActivityDriving>& t);

    bool IsActiveAvlid = true;                     // the popup shows the vehicle's action buttons
    bb::Ref<DrivingController> drivingController;  // the root's controller (its own object's when empty)
    bb::Ref<bb::Transform> mainTarget;             // what the popup scales and mirrors (its own when empty)
    std::vector<bb::Ref<bb::Transform>> childs;
    int DirectionActive = 1;  // where the drive toggle drives

    DrivingController* Controller() const;
    bb::Transform* MainTarget() const;

    // The drive toggle: stops a moving vehicle, else drives it towards DirectionActive.
    void ActiveDriving();
    // The engine toggle.
    void SetActive();
    // Toggles the body between all frozen and free.
    static void FreezeCurItem(bb::Rigidbody2D* body);
    // The body the player touched last gets this mass.
    void SetWeightless(float ratio);
    void Resize(float x, float y);
    void Flip();
    void RemoveInChilden(bb::GameObject* object);
};

}  // namespace game
