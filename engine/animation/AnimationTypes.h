#pragma once

namespace bb {
// Registers the animation component types with the reflection registry.
void RegisterAnimationTypes();
}  // namespace bb
