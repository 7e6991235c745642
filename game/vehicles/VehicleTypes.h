#pragma once

namespace game {
// Registers the component types of vehicles and the vehicle popup.
void RegisterVehicleTypes();
}  // namespace game
