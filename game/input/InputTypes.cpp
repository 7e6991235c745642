#include "game/input/InputTypes.h"

#include "game/input/CameraCreator.h"
#include "game/input/HoldButtonExtension.h"

namespace game {
void RegisterInputTypes() {
    bb::TypeRegistry::Register<HoldButtonExtension>();
    bb::TypeRegistry::Register<CameraCreator>();
}
}  // namespace game
