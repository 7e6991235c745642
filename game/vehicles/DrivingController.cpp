/*
 * Keeps two flags, engine on and moving, and reports them through events without touching wheels
 * or lift itself. SetActive and MoveHorizontal store their flag before raising the event, so a
 * listener that reads the controller sees the new state. The flags are independent: a move is not
 * checked against IsActive, and switching the engine off does not clear IsMoving.
 */
#include "game/vehicles/DrivingController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void DrivingController::Reflect(bb::TypeBuilder<DrivingController>& t) {
    t.Field("CodeName", &DrivingController::CodeName)
        .Field("OriginSpeed", &DrivingController::OriginSpeed)
        .Field("AllCollider", &DrivingController::AllCollider)
        .Field("IsActive", &DrivingController::IsActive)
        .Field("MaxTimeHoldMove", &DrivingController::MaxTimeHoldMove)
        .Field("BeginActive", &DrivingController::BeginActive)
        .Field("OnActive", &DrivingController::OnActive)
        .Field("OnUnActive", &DrivingController::OnUnActive)
        .Field("OnForceActive", &DrivingController::OnForceActive)
        .Field("OnMoveHorizontal", &DrivingController::OnMoveHorizontal)
        .Field("OnUnMoveHorizontal", &DrivingController::OnUnMoveHorizontal)
        .Field("IsMoving", &DrivingController::IsMoving)
        .Field("mainBody", &DrivingController::mainBody)
        .Method("SetActive", &DrivingController::SetActive)
        .Method("GetForceActive", &DrivingController::GetForceActive)
        .Method("MoveHorizontal", &DrivingController::MoveHorizontal);
}

DrivingController::~DrivingController() = default;

// The old value is not compared, so setting the same state twice raises its event twice.
void DrivingController::SetActive(bool isAvt) {
    IsActive = isAvt;
    if (isAvt)
        BeginActive.Invoke();
    else
        OnUnActive.Invoke();
}

void DrivingController::GetForceActive() {
    OnForceActive.Invoke();
}

// With the defaults, a direction of 5 is cut to 3 and sent as 300, and -1 is sent as -100.
// MaxTimeHoldMove must not be negative, since std::clamp needs its lower bound to be no greater
// than its upper one.
void DrivingController::MoveHorizontal(float direction) {
    const float input = std::clamp(direction, -MaxTimeHoldMove, MaxTimeHoldMove);
    if (input != 0) {
        IsMoving = true;
        OnMoveHorizontal.Invoke(DataFloatEvent{input * OriginSpeed});
    } else {
        IsMoving = false;
        OnUnMoveHorizontal.Invoke();
    }
}

bb::Rigidbody2D* DrivingController::MainBody() const {
    if (bb::Rigidbody2D* body = mainBody.Get()) return body;
    return gameObject()->GetComponent<bb::Rigidbody2D>();
}

void DrivingController::Awake() {
    // One collision group for the vehicle's own colliders stands for every pair ignoring each other.
    const int group = bb::Physics2D::NewCollisionGroup();
    // Colliders that are not listed in AllCollider keep the group they had.
    for (const bb::Ref<bb::Collider2D>& ref : AllCollider)
        if (bb::Collider2D* collider = ref.Get()) collider->SetCollisionGroup(group);
}

// Raised directly, without MoveHorizontal, so that bound movers begin in their stopped state; a
// LandVehicle bound to it switches its motors off.
void DrivingController::Start() {
    OnUnMoveHorizontal.Invoke();
}

void DrivingController::Update() {
    if (IsActive) OnActive.Invoke();
}

}  // namespace game
