#pragma once

namespace game {
// Registers the component types of the main menu and of the named sounds it plays.
void RegisterMenuTypes();
}  // namespace game
