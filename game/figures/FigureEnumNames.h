#pragma once
// Lets templates and animation data name the figure enums by constant ("PunchArmR") as well as
// by number.
#include <string_view>

#include "game/util/Enums.h"

namespace game {

bool ParseEnumName(std::string_view text, AnimWeapons& value);

}  // namespace game
