#pragma once
// The slot a clothes piece dresses; each slot is one renderer list of the figure.
#include "game/util/EnumNames.h"

namespace game {

// clang-format off
#define GAME_CLOTHES_TYPE(X) \
    X(Hat, 0) X(Shirt, 1) X(RSleeve, 2) X(LSleeve, 3) X(RPants, 4) X(LPants, 5) X(RShoe, 6) X(LShoe, 7)
GAME_NAMED_ENUM(ClothesType, int, GAME_CLOTHES_TYPE)
// clang-format on

}  // namespace game
