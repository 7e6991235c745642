/*
 * Hands car mode's nine component types to the engine's type registry in one call. Register is a
 * template on the component class, so each class needs its header included above; a new car-mode
 * component gets both an include and a line here.
 */
#include "game/carmode/CarModeTypes.h"

#include "game/carmode/CameraController.h"
#include "game/carmode/CarController.h"
#include "game/carmode/CarModeManager.h"
#include "game/carmode/CollidingObject.h"
#include "game/carmode/HeadScrpit.h"
#include "game/carmode/ImpactBehavior.h"
#include "game/carmode/ObjImpact.h"
#include "game/carmode/PedalButton.h"
#include "game/carmode/PlayerController.h"

namespace game {

void RegisterCarModeTypes() {
    bb::TypeRegistry::Register<CarModeManager>();
    bb::TypeRegistry::Register<CarController>();
    bb::TypeRegistry::Register<CameraController>();
    bb::TypeRegistry::Register<CollidingObject>();
    bb::TypeRegistry::Register<ObjImpact>();
    bb::TypeRegistry::Register<HeadScrpit>();
    bb::TypeRegistry::Register<ImpactBehavior>();
    bb::TypeRegistry::Register<PlayerController>();
    bb::TypeRegistry::Register<PedalButton>();
}

}  // namespace game
