#pragma once

namespace game {
// Registers the object control popups' component types and their closers (the popup manager closes
// every open one when another opens or the world is cleared).
void RegisterPopupTypes();
}  // namespace game
