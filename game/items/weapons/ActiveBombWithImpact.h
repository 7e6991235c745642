#pragma once
// Sets a fired force bomb off early: when a contact with something on impactLayerMask ends (the
// charge struck it and bounced off), the charge goes off. An unfired charge knocked about on the
// ground stays quiet.
#include "engine/core/Reflection.h"
#include "game/items/weapons/BombForce.h"

namespace game {

class ActiveBombWithImpact : public bb::Component {
    BB_COMPONENT(ActiveBombWithImpact)
public:
    static void Reflect(bb::TypeBuilder<ActiveBombWithImpact>& t);

    bb::Ref<BombForce> bomb;  // the charge (found among the parents when empty)
    int impactLayerMask = 0;  // layers whose contacts set it off

    void Awake() override;
    void OnCollisionExit2D(const bb::Collision2D& collision) override;
};

}  // namespace game
