/*
 * Registers the input components with the type registry and, in the same call, connects the
 * sandbox screen to the world and touch layer.
 */
#include "game/input/InputTypes.h"

#include "game/input/CameraCreator.h"
#include "game/input/HoldButtonExtension.h"
#include "game/input/SandboxWorldLink.h"
#include "game/input/TouchBattleMode.h"
#include "game/input/TouchManager.h"

namespace game {
void RegisterInputTypes() {
    bb::TypeRegistry::Register<HoldButtonExtension>();
    bb::TypeRegistry::Register<CameraCreator>();
    bb::TypeRegistry::Register<TouchManager>();
    bb::TypeRegistry::Register<TouchBattleMode>();
    InstallSandboxWorldLink();
}
}  // namespace game
