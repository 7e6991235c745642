#pragma once
namespace game {
// Registers the machines', ropes' and machine popup's component types (once).
void RegisterMachineTypes();
}  // namespace game
