/*
 * Keeps the list of machines and one process-wide pointer to the registry in use. The list is
 * searched linearly and holds refs, so it does not own the machines.
 */
#include "game/machines/MachineRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/machines/MachineController.h"

namespace game {

namespace {
MachineRegistry* installed = nullptr;
}

MachineRegistry::~MachineRegistry() {
    // Clears the pointer just when it still names this registry; one installed later stays in
    // place.
    if (installed == this) installed = nullptr;
}

MachineRegistry* MachineRegistry::Instance() { return installed; }
void MachineRegistry::Install(MachineRegistry* registry) { installed = registry; }

void MachineRegistry::AddMachine(MachineController* machine) {
    if (!machine) return;
    // Adding a machine twice keeps one entry.
    for (const auto& ref : machines)
        if (ref.Get() == machine) return;
    machines.emplace_back(machine);
}

void MachineRegistry::RemoveMachine(MachineController* machine) {
    std::erase_if(machines, [machine](const bb::Ref<MachineController>& ref) {
        // Refs whose machine is already gone are swept out in the same pass.
        return !ref || ref.Get() == machine;
    });
}

MachineController* MachineRegistry::GetMachine(int objectId) {
    for (const auto& ref : machines)
        if (MachineController* m = ref.Get(); m && m->gameObject()->GetInstanceID() == objectId) return m;
    return nullptr;
}

ItemController* MachineRegistry::FreeItem(int) { return nullptr; }
Unit* MachineRegistry::NearestFigure(bb::Vec2, const std::vector<bb::Ref<Unit>>&) { return nullptr; }

}  // namespace game
