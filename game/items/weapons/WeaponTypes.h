#pragma once
// Registers the weapon actions, bullets and blades with the reflection registry.
namespace game {
void RegisterWeaponTypes();
}
