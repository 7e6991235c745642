#pragma once
// The contact sheet for eyeballing the art: every kind standing, the same mid-stride, then the outfits
// on a person.
#include "engine/assets/Image.h"

namespace spritegen {

bb::Image FiguresSheet();

}  // namespace spritegen
