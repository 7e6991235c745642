#pragma once

namespace game {
// Registers every component type of the game shell (managers, pools, pool clients).
void RegisterShellTypes();
}  // namespace game
