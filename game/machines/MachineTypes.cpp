/*
 * Makes the component types of machines, ropes, building blocks and the machine popup known to the
 * type registry, then ties the popup to PopupManager. The registrations are a plain sequence that
 * runs on each call, while the popup hook is guarded so that it runs once.
 */
#include "game/machines/MachineTypes.h"

#include "game/machines/BuildingObject.h"
#include "game/machines/GroupController.h"
#include "game/machines/MachineBase.h"
#include "game/machines/Overclocked.h"
#include "game/machines/PopupActivityMachine.h"
#include "game/machines/Rocket.h"
#include "game/machines/Rope.h"
#include "game/machines/RopeScript.h"
#include "game/machines/SolidsLinkVer2.h"
#include "game/machines/Stationary.h"
#include "game/machines/Switches.h"
#include "game/machines/TeslaCoil.h"
#include "game/machines/Visuals.h"
#include "game/screens/PopupManager.h"

namespace game {

void RegisterMachineTypes() {
    using bb::TypeRegistry;
    TypeRegistry::Register<MachineController>();
    TypeRegistry::Register<MachineBase>();
    TypeRegistry::Register<Rocket>();
    TypeRegistry::Register<PushMachine>();
    TypeRegistry::Register<TeslaCoil>();
    TypeRegistry::Register<TeslaMech>();
    TypeRegistry::Register<Stationary>();
    TypeRegistry::Register<Hwacha>();
    TypeRegistry::Register<Hwasong>();
    TypeRegistry::Register<Door>();
    TypeRegistry::Register<CathodeLight>();
    TypeRegistry::Register<PowerBase>();
    TypeRegistry::Register<SpringTable>();
    TypeRegistry::Register<Overclocked>();
    TypeRegistry::Register<Gravity>();
    TypeRegistry::Register<Resize>();
    TypeRegistry::Register<PingPongScale>();
    TypeRegistry::Register<TilingMaterial3D>();
    TypeRegistry::Register<ClimateController>();
    TypeRegistry::Register<DestroyRope>();
    TypeRegistry::Register<RopeScript>();
    TypeRegistry::Register<SolidsLink>();
    TypeRegistry::Register<SolidsLinkVer2>();
    TypeRegistry::Register<HolderLink>();
    TypeRegistry::Register<Rope>();
    TypeRegistry::Register<Throwhook>();
    TypeRegistry::Register<PopupActivityMachine>();
    TypeRegistry::Register<BuildingObject>();
    TypeRegistry::Register<GroupController>();
    // A static local is initialised on the first call only, so calling this function again adds no
    // second closer. The value itself is not needed. The callback lets PopupManager close this
    // popup without knowing its class, and it goes through Close, which works on the popup's
    // single instance.
    static const int closer =
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityMachine, [] { PopupActivityMachine::Close(); });
    (void)closer;
}

}  // namespace game
