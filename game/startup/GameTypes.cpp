/*
 * Runs the component registration of the whole game, one call per module. Pools, saves and
 * resources come first, then screens, sounds, figures, items, vehicles, machines and the world,
 * with menus and the creator near the end. Two Install steps sit among the Register calls, one of
 * them after the world, scene and replay types. The last step gives the loading screen its way
 * into the main menu.
 */
#include "game/startup/GameTypes.h"

#include "game/audio/SoundTypes.h"
#include "game/carmode/CarModeTypes.h"
#include "game/creator/CreatorTypes.h"
#include "game/creator/CustomizeTypes.h"
#include "game/figures/FigureTypes.h"
#include "game/input/InputTypes.h"
#include "game/items/ItemTypes.h"
#include "game/items/effects/EffectTypes.h"
#include "game/items/traps/TrapTypes.h"
#include "game/machines/flying/FlyingTypes.h"
#include "game/machines/MachineTypes.h"
#include "game/pools/PoolTypes.h"
#include "game/popups/PopupTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/replay/ReplayDirector.h"
#include "game/save/SaveTypes.h"
#include "game/scenes/WorldSnapshot.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenTypes.h"
#include "game/ui/MenuTypes.h"
#include "game/vehicles/VehicleTypes.h"
#include "game/ui/PopupMenu.h"
#include "game/world/EffectWorldLink.h"
#include "game/world/WorldRemoval.h"
#include "game/world/WorldTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterPoolTypes();
    RegisterSaveTypes();
    RegisterResourceTypes();
    RegisterScreenTypes();
    RegisterSoundTypes();
    RegisterFigureTypes();
    RegisterItemTypes();
    RegisterEffectTypes();
    RegisterTrapTypes();
    RegisterFlyingTypes();
    RegisterVehicleTypes();
    RegisterMachineTypes();
    RegisterWorldTypes();
    RegisterSceneTypes();
    RegisterReplayTypes();
    InstallEffectWorld();
    RegisterPopupTypes();
    RegisterInputTypes();
    RegisterMenuTypes();
    RegisterCarModeTypes();
    RegisterCreatorTypes();
    RegisterCustomizeTypes();
    InstallWorldRemoval();
    // No menu is created here: the callback builds one when it is run. The loading screen receives
    // just a callable, so it need not know PopupMenu.
    ScreenLoading::SetMainMenuOpener([] { PopupMenu::Create(); });
}

}  // namespace game
