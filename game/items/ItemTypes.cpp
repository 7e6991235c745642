/*
 * Enters the component types of items, their aiming parts, breakable objects and the press picture
 * into the engine's type registry, one call per type. The weapon components are handed on to their
 * own function, so a single call from outside covers both groups.
 */
#include "game/items/ItemTypes.h"

#include "engine/core/Reflection.h"
#include "game/items/ActivityItem.h"
#include "game/items/ActivityObject.h"
#include "game/items/ColliderTrigerEvent.h"
#include "game/items/ItemCollisionDetect.h"
#include "game/items/ItemController.h"
#include "game/items/MaterialController.h"
#include "game/items/MaterialCustom.h"
#include "game/items/SwapHeadClick.h"
#include "game/items/TransformRotate.h"
#include "game/items/weapons/Punch.h"
#include "game/items/weapons/WeaponTypes.h"

namespace game {

// A component class added to this group needs its own line here, since nothing in this function
// finds types by itself.
void RegisterItemTypes() {
    bb::TypeRegistry::Register<ItemController>();
    bb::TypeRegistry::Register<ActivityItem>();
    bb::TypeRegistry::Register<BombTargetActivity>();
    bb::TypeRegistry::Register<ActivityObject>();
    bb::TypeRegistry::Register<ItemCollisionDetect>();
    bb::TypeRegistry::Register<ColliderTrigerEvent>();
    bb::TypeRegistry::Register<TransformRotateItemInUnit>();
    bb::TypeRegistry::Register<TransformRotateChainsaw>();
    bb::TypeRegistry::Register<TransformRotateGun>();
    bb::TypeRegistry::Register<TransformRotateSpeakerBlast>();
    bb::TypeRegistry::Register<MaterialController>();
    bb::TypeRegistry::Register<MaterialCustom>();
    bb::TypeRegistry::Register<SwapHeadClick>();
    bb::TypeRegistry::Register<Punch>();
    // Weapon types keep their own list; a new weapon belongs there, not here.
    RegisterWeaponTypes();
}

}  // namespace game
