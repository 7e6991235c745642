#include "game/items/weapons/WeaponTypes.h"

#include "engine/core/Reflection.h"
#include "game/items/weapons/ActionBase.h"
#include "game/items/weapons/DurationMelee.h"
#include "game/items/weapons/MeleeOnImpactCollider.h"
#include "game/items/weapons/Projectile.h"
#include "game/items/weapons/ProjectileParticel.h"
#include "game/items/weapons/ProjectileTrigger.h"
#include "game/items/weapons/Shooter.h"

namespace game {

void RegisterWeaponTypes() {
    bb::TypeRegistry::Register<ActionBase>();
    bb::TypeRegistry::Register<Shooter>();
    bb::TypeRegistry::Register<Projectile>();
    bb::TypeRegistry::Register<ProjectileTrigger>();
    bb::TypeRegistry::Register<ProjectileParticel>();
    bb::TypeRegistry::Register<MeleeOnImpactCollider>();
    bb::TypeRegistry::Register<DurationMelee>();
}

}  // namespace game
