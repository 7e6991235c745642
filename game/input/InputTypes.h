#pragma once

namespace game {
// Registers the component types of the interface's input helpers (hold buttons, creator camera).
void RegisterInputTypes();
}  // namespace game
