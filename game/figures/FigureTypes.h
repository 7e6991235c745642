#pragma once

namespace game {
// Registers every figure behaviour: the figure, its body parts and reporters, clothes, and the
// mesh and pose behaviours.
void RegisterFigureTypes();
}  // namespace game
