#pragma once

namespace game {
// Registers the component types of the player's save (GameManager).
void RegisterSaveTypes();
}  // namespace game
