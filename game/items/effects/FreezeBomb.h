#pragma once
// A freeze burst: every living figure's body part within the radius on the impact layers that is
// not frozen yet freezes; the bomb removes itself at once.
#include "engine/audio/Haptics.h"
#include "game/items/effects/EffectBase.h"

namespace game {

class FreezeBomb : public EffectBase {
    BB_COMPONENT(FreezeBomb)
public:
    static void Reflect(bb::TypeBuilder<FreezeBomb>& t);

    int ImpactLayer = 0;
    bb::HapticType hapticTypes = bb::HapticType::Rigid;  // pulse when it goes off

    void Use() override;
};

}  // namespace game
