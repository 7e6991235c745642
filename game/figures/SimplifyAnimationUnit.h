#pragma once
// A figure whose animation set has one attack layer ("SimplifyAttack") instead of one per hand.
#include "game/figures/Unit.h"

namespace game {

class SimplifyAnimationUnit : public Unit {
    BB_COMPONENT(SimplifyAnimationUnit)
public:
    static void Reflect(bb::TypeBuilder<SimplifyAnimationUnit>& t) { t.Base<Unit>(); }

    void SetDefaultAnimation() override;
};

}  // namespace game
