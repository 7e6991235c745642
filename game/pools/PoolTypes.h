#pragma once
// Registers the pool components of the game shell with the type registry.

namespace game {

void RegisterPoolTypes();

}  // namespace game
