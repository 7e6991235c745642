/*
 * Holds the installed vehicle registry as a plain pointer that it does not own; destroying the
 * installed registry resets it to null.
 */
#include "game/vehicles/VehicleRegistry.h"

namespace game {

namespace {
VehicleRegistry* installed = nullptr;
}  // namespace

VehicleRegistry::~VehicleRegistry() {
    if (installed == this) installed = nullptr;
}

VehicleRegistry* VehicleRegistry::Instance() {
    return installed;
}

void VehicleRegistry::Install(VehicleRegistry* registry) {
    installed = registry;
}

}  // namespace game
