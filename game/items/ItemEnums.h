#pragma once
// The items' enums: kind of item, what it is made of (for its impact sound) and the use filter of
// weapon look-ups. Templates name them by constant or number.
#include "game/util/EnumNames.h"

namespace game {

// clang-format off
#define GAME_TYPE_WEAPON(X) X(Gun, 0) X(Sword, 1) X(Bomb, 2)
GAME_NAMED_ENUM(TypeWeapon, int, GAME_TYPE_WEAPON)

#define GAME_ITEM_MATERIAL_TYPE(X) X(Metal, 0) X(Plastic, 1) X(Wood, 2) X(Other, 3)
GAME_NAMED_ENUM(ItemMaterialType, int, GAME_ITEM_MATERIAL_TYPE)

// ALL: any item; Used: held by a figure; Void: lying free.
#define GAME_ITEM_SEARCH_TYPE(X) X(ALL, 0) X(Used, 1) X(Void, 2)
GAME_NAMED_ENUM(ItemSearchType, int, GAME_ITEM_SEARCH_TYPE)
// clang-format on

}  // namespace game
