#pragma once

namespace bb {
// Registers the component types of the render module with the reflection registry.
void RegisterRenderTypes();
}  // namespace bb
