/*
 * Enters the pose behaviours in the engine's type registry with one call, so a caller needs none
 * of their headers.
 */
#include "game/figures/PoseTypes.h"

#include "game/figures/AnimatorEditorExtension.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/figures/Grabbing.h"
#include "game/figures/HidenCollieders.h"

namespace game {


void RegisterPoseTypes() {
    bb::TypeRegistry::Register<Balance>();
    bb::TypeRegistry::Register<Arms>();
    bb::TypeRegistry::Register<Grabbing>();
    bb::TypeRegistry::Register<HidenCollieders>();
    bb::TypeRegistry::Register<AnimatorEditorExtension>();
}

}  // namespace game
