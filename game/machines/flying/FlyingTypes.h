#pragma once
namespace game {
// Registers the drones, the UFO and the thrown path with the reflection registry.
void RegisterFlyingTypes();
}  // namespace game
