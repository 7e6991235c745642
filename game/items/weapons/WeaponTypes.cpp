/*
 * Registers the weapon component types with the reflection registry, all in one call and with no
 * state of its own.
 */
#include "game/items/weapons/WeaponTypes.h"

#include "engine/core/Reflection.h"
#include "game/items/weapons/ActionBase.h"
#include "game/items/weapons/ActiveBombWithImpact.h"
#include "game/items/weapons/BombForce.h"
#include "game/items/weapons/ConeGun.h"
#include "game/items/weapons/CustomizesMelee.h"
#include "game/items/weapons/Devour.h"
#include "game/items/weapons/DurationMelee.h"
#include "game/items/weapons/Magical.h"
#include "game/items/weapons/MeleeOnImpactCollider.h"
#include "game/items/weapons/Projectile.h"
#include "game/items/weapons/ProjectileParticel.h"
#include "game/items/weapons/ProjectileTrigger.h"
#include "game/items/weapons/Shooter.h"

namespace game {

void RegisterWeaponTypes() {
    // ActionBase comes ahead of Shooter, which derives from it, so the base is already known when
    // the derived type is added. Nothing here finds types by itself: a new weapon component needs
    // its header included above and its own line in this list.
    bb::TypeRegistry::Register<ActionBase>();
    bb::TypeRegistry::Register<Shooter>();
    bb::TypeRegistry::Register<Projectile>();
    bb::TypeRegistry::Register<ProjectileTrigger>();
    bb::TypeRegistry::Register<ProjectileParticel>();
    bb::TypeRegistry::Register<MeleeOnImpactCollider>();
    bb::TypeRegistry::Register<DurationMelee>();
    bb::TypeRegistry::Register<ConeGun>();
    bb::TypeRegistry::Register<Magical>();
    bb::TypeRegistry::Register<Devour>();
    bb::TypeRegistry::Register<CustomizesMelee>();
    bb::TypeRegistry::Register<BombForce>();
    bb::TypeRegistry::Register<ActiveBombWithImpact>();
}

}  // namespace game
