#pragma once
// The root behaviour of a vehicle: whether its engine is on and whether it is being driven, told
// to the vehicle's movers through events its template binds (wheel motors, lift, rotors, guns).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/util/DataFloatEvent.h"

namespace bb {
class Collider2D;
class Rigidbody2D;
}  // namespace bb

namespace game {

class DrivingController : public bb::Component {
    BB_COMPONENT(DrivingController)
public:
    static void Reflect(bb::TypeBuilder<DrivingController>& t);
    ~DrivingController() override;

    std::string CodeName;                              // catalogue code name, the popup's title
    float OriginSpeed = 100;                           // speed factor of horizontal moves
    std::vector<bb::Ref<bb::Collider2D>> AllCollider;  // the vehicle's own colliders never touch each other
    bool IsActive = false;                             // the engine is on
    float MaxTimeHoldMove = 3;                         // bound of the move input: -3..3
    bb::Event<> BeginActive;                           // engine switched on
    bb::Event<> OnActive;                              // every frame while on
    bb::Event<> OnUnActive;                            // engine switched off
    bb::Event<> OnForceActive;                         // a one-off action (a mounted gun fires)
    bb::Event<DataFloatEvent> OnMoveHorizontal;        // data = input x OriginSpeed
    bb::Event<> OnUnMoveHorizontal;                    // the move stopped (also once at creation)
    bool IsMoving = false;
    bb::Ref<bb::Rigidbody2D> mainBody;  // the body the vehicle is measured by (the root's when empty)

    void SetActive(bool isAvt);
    void GetForceActive();
    // Clamped to +-MaxTimeHoldMove; 0 stops the move.
    void MoveHorizontal(float direction);
    // The body whose position and velocity stand for the vehicle.
    bb::Rigidbody2D* MainBody() const;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
