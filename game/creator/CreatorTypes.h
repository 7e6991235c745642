#pragma once

namespace game {
// Registers the creator's component types and installs its picture browser as the gallery.
void RegisterCreatorTypes();
}  // namespace game
