#pragma once
// Catalogue look-ups of the figures: through the screen manager's catalogues when it runs, else
// straight from the template and sprite libraries by name (tools and tests without the screen manager).
#include <memory>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "game/util/Enums.h"

namespace game {

const bb::Template* FindResourceObj(std::string_view codeName, TypeResourceObj type);
std::shared_ptr<bb::Sprite> FindResourceSprite(std::string_view codeName, TypeResourceSprite type);

}  // namespace game
