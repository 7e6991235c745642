#pragma once

namespace game {
// Registers the world registry's component type.
void RegisterWorldTypes();
}  // namespace game
