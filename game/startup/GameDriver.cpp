// The game's driver steps and queries: each module that has some registers them here.
#include "game/carmode/CarModeDriver.h"
#include "game/creator/CreatorDriver.h"
#include "game/creator/CustomizeDriver.h"
#include "game/figures/FigureDriver.h"
#include "game/input/BattleModeDriver.h"
#include "game/items/ItemUseDriver.h"
#include "game/items/weapons/WeaponDriver.h"
#include "game/machines/BuilderDriver.h"
#include "game/machines/MachineDriver.h"
#include "game/popups/PopupDriver.h"
#include "game/replay/ReplayDriver.h"
#include "game/save/SaveDriver.h"
#include "game/scenes/ScenesDriver.h"
#include "game/screens/SandboxScreenDriver.h"
#include "game/screens/ScreenDriver.h"
#include "game/startup/GameTypes.h"
#include "game/vehicles/VehicleDriver.h"
#include "game/world/WorldDriver.h"

namespace game {

void RegisterGameDriver(bb::ScriptDriver& driver) {
    RegisterFigureDriver(driver);
    RegisterScreenDriver(driver);
    RegisterSaveDriver(driver);
    RegisterSandboxScreenDriver(driver);
    RegisterItemUseDriver(driver);
    // After the figures' driver: the registry's spawn replaces theirs and falls back to it.
    RegisterWorldDriver(driver);
    RegisterWeaponDriver(driver);
    RegisterBattleModeDriver(driver);
    RegisterVehicleDriver(driver);
    RegisterMachineDriver(driver);
    RegisterBuilderDriver(driver);
    RegisterPopupDriver(driver);
    RegisterCarModeDriver(driver);
    RegisterScenesDriver(driver);
    RegisterReplayDriver(driver);
    RegisterCreatorDriver(driver);
    RegisterCustomizeDriver(driver);
}

}  // namespace game
