#pragma once
namespace game {
// Registers the component types of area effects, bomb fuses and syringes.
void RegisterEffectTypes();
}  // namespace game
