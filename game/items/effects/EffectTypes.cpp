/*
 * Enters the effect, bomb and syringe components in the engine's type registry, with base types
 * ahead of those derived from them: EffectBase comes first, and Explosion comes before
 * AntiOrganic.
 */
#include "game/items/effects/EffectTypes.h"

#include "engine/core/Reflection.h"
#include "game/items/effects/BlackHole.h"
#include "game/items/effects/BombConvertible.h"
#include "game/items/effects/BombFuse.h"
#include "game/items/effects/Explosion.h"
#include "game/items/effects/PulseRing.h"
#include "game/items/effects/FireBomb.h"
#include "game/items/effects/FreezeBomb.h"
#include "game/items/effects/Snow_Dense.h"
#include "game/items/effects/Syringes.h"

namespace game {

void RegisterEffectTypes() {
    bb::TypeRegistry::Register<EffectBase>();
    bb::TypeRegistry::Register<Explosion>();
    bb::TypeRegistry::Register<AntiOrganic>();
    bb::TypeRegistry::Register<PulseRing>();
    bb::TypeRegistry::Register<BlackHole>();
    bb::TypeRegistry::Register<FireBomb>();
    bb::TypeRegistry::Register<FreezeBomb>();
    bb::TypeRegistry::Register<Snow_Dense>();
    bb::TypeRegistry::Register<BombConvertible>();
    bb::TypeRegistry::Register<BombFuse>();
    // Four of the six syringes sit directly on bb::Component and have no radius or visual effect
    // values; ZombieSyringe and SuperSyringe build on EffectBase, which is already registered by
    // this point.
    bb::TypeRegistry::Register<AcidSyringe>();
    bb::TypeRegistry::Register<HeartSyringe>();
    bb::TypeRegistry::Register<HeavySyringe>();
    bb::TypeRegistry::Register<WeightlessSyringe>();
    bb::TypeRegistry::Register<ZombieSyringe>();
    bb::TypeRegistry::Register<SuperSyringe>();
}

}  // namespace game
