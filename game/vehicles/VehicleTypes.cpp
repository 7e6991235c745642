/*
 * Hands the vehicle component types and the vehicle popup to the reflection type registry in one
 * call.
 */
#include "game/vehicles/VehicleTypes.h"

#include "engine/core/Reflection.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/AirVehicle.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/LandVehicle.h"
#include "game/vehicles/PopupAvtivityDriving.h"
#include "game/vehicles/RotateFanHelicopter.h"
#include "game/vehicles/SaucerBeam.h"
#include "game/vehicles/SeatDrive.h"

namespace game {

// A new vehicle component has to be added to this list as well, since each type is registered by
// an explicit line. The popup's closer is a separate step after the popup's type.
void RegisterVehicleTypes() {
    bb::TypeRegistry::Register<DrivingController>();
    bb::TypeRegistry::Register<ActivityDriving>();
    bb::TypeRegistry::Register<LandVehicle>();
    bb::TypeRegistry::Register<AirVehicle>();
    bb::TypeRegistry::Register<RotateFanHelicopter>();
    bb::TypeRegistry::Register<SeatDrive>();
    bb::TypeRegistry::Register<SaucerBeam>();
    bb::TypeRegistry::Register<PopupAvtivityDriving>();
    PopupAvtivityDriving::RegisterCloser();
}

}  // namespace game
