/*
 * Holds a machine's on/off flag and turns changes of it into events, while Update repeats
 * OnUpdateActive as long as the flag is set. Awake enters the machine in the registry and the
 * destructor takes it out.
 */
#include "game/machines/MachineController.h"

#include "game/machines/MachineRegistry.h"

namespace game {

void MachineController::Reflect(bb::TypeBuilder<MachineController>& t) {
    t.Field("CodeName", &MachineController::CodeName)
        .Field("rigidbody", &MachineController::rigidbody)
        .Field("OnActive", &MachineController::OnActive)
        .Field("EndActive", &MachineController::EndActive)
        .Field("isActive", &MachineController::isActive)
        .Field("isHoldActive", &MachineController::isHoldActive)
        .Field("MaxWeght", &MachineController::MaxWeght)
        .Field("MinWeght", &MachineController::MinWeght)
        .Method("ActiveMachine", &MachineController::ActiveMachine)
        .Method("ForceActive", &MachineController::ForceActive);
}

MachineController::~MachineController() {
    // A machine that woke without a registry was never added, so there is nothing to remove.
    if (!registered_) return;
    if (MachineRegistry* registry = MachineRegistry::Instance()) registry->RemoveMachine(this);
}

void MachineController::ActiveMachine() {
    if (isActive) {
        isActive = false;
        EndActive.Invoke();
        return;
    }
    OnActive.Invoke();
    // Set after the event, so OnActive listeners still see the machine as off.
    isActive = isHoldActive;
}

void MachineController::ForceActive() {
    OnActive.Invoke();
    isActive = isHoldActive;
}

void MachineController::Awake() {
    if (MachineRegistry* registry = MachineRegistry::Instance()) {
        registry->AddMachine(this);
        registered_ = true;
    }
    if (!rigidbody) rigidbody = gameObject()->GetComponent<bb::Rigidbody2D>();
}

// The behaviours bound to the events exist by now: a machine made on starts here.
void MachineController::Start() {
    if (!isActive) return;
    // Cleared first because ActiveMachine toggles: with the flag still true it would switch the
    // machine off.
    isActive = false;
    ActiveMachine();
}

void MachineController::Update() {
    if (isActive) OnUpdateActive.Invoke();
}

}  // namespace game
