#pragma once
// A fire burst: every living figure's body part within the radius on the impact layers starts
// burning (the fire then spreads from part to part); the bomb removes itself after `delay`.
#include "engine/audio/Haptics.h"
#include "game/items/effects/EffectBase.h"

namespace game {

class FireBomb : public EffectBase {
    BB_COMPONENT(FireBomb)
public:
    static void Reflect(bb::TypeBuilder<FireBomb>& t);

    int ImpactLayer = 0;
    bb::HapticType hapticTypes = bb::HapticType::MediumImpact;  // pulse when it goes off
    float delay = 0.2f;
    float dmg = 0.2f;
    float rate = 0.15f;

    void Use() override;

private:
    bb::Coroutine RemoveLater();
};

}  // namespace game
