#pragma once

namespace game {
// Registers the screen and popup components of the game shell (screen and popup bases, the popup
// manager, the loading screen and the loading, message, pause and information popups).
void RegisterShellScreenTypes();
}  // namespace game
