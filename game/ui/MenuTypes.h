#pragma once

namespace game {
// Registers the component types of the main menu.
void RegisterMenuTypes();
}  // namespace game
