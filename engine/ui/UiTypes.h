#pragma once

namespace bb {
// Registers the component types of the interface toolkit with the reflection registry.
void RegisterUiTypes();
}  // namespace bb
