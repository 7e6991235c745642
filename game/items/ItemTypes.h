#pragma once

namespace game {
// Registers the component types of items, their activation and breakable objects.
void RegisterItemTypes();
}  // namespace game
