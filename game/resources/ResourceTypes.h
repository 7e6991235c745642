#pragma once

namespace game {
// Registers the component types of the game's resources (PhotoManager).
void RegisterResourceTypes();
}  // namespace game
