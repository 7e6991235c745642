/*
 * Hands PhotoManager to the engine's type registry in one call.
 */
#include "game/resources/ResourceTypes.h"

#include "game/resources/PhotoManager.h"

namespace game {
void RegisterResourceTypes() {
    bb::TypeRegistry::Register<PhotoManager>();
}
}  // namespace game
