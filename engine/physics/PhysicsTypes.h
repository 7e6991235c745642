#pragma once

namespace bb {
// Registers the physics component types (bodies, colliders, joints) with the reflection registry,
// so templates and scenes can build them by name.
void RegisterPhysicsTypes();
}  // namespace bb
