#pragma once

namespace game {
// Registers car mode's components with the type registry.
void RegisterCarModeTypes();
}  // namespace game
