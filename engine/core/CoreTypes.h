#pragma once

namespace bb {
// Registers the component types of the core module with the reflection registry.
void RegisterCoreTypes();
}  // namespace bb
