#pragma once
namespace game {
// Registers the bomb and trap behaviours with the reflection registry.
void RegisterTrapTypes();
}  // namespace game
