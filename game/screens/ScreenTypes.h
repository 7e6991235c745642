#pragma once

namespace game {
// Registers the screen manager and the screen and popup components (screen and popup bases, the
// popup manager, the loading screen and the loading, message, pause and information popups).
void RegisterScreenTypes();
}  // namespace game
