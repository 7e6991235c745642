/*
 * Gives the single attack layer full weight as the default pose.
 */
#include "game/figures/SimplifyAnimationUnit.h"

namespace game {

void SimplifyAnimationUnit::SetDefaultAnimation() {
    SetLayerWeight(std::string("SimplifyAttack"), 1);
}

}  // namespace game
