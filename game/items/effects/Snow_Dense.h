#pragma once
// A snow storm over the view: its visual effect is shown as a child of the world camera so it
// follows the view. Only one storm at a time: a second one used while one shows goes back to its
// pool. The spent bomb waits under the camera while its storm shows and leaves with it, so a later
// bomb can start a new storm.
#include "engine/core/Coroutine.h"
#include "game/items/effects/EffectBase.h"

namespace game {

class Snow_Dense : public EffectBase {
    BB_COMPONENT(Snow_Dense)
public:
    static void Reflect(bb::TypeBuilder<Snow_Dense>& t) { t.Base<EffectBase>(); }

    void Use() override;

private:
    bb::Coroutine EndWithTheStorm();
};

}  // namespace game
