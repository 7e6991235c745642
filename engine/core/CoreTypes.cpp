/*
 * Adds Transform, the core module's component type, to the reflection registry.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Reflection.h"

namespace bb {
void RegisterCoreTypes() { TypeRegistry::Register<Transform>(); }
}  // namespace bb
