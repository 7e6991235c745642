#pragma once
// Particle and marker sprites.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"

namespace spritegen {

// Name ("BloodDrop", "Flame", ...) and picture of every effect sprite.
std::vector<std::pair<std::string, bb::Image>> DrawEffects();

}  // namespace spritegen
