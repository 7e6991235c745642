#pragma once
// Catalogue icons: the head and upper body of a figure, large, with a bold outline.
#include "engine/assets/Image.h"
#include "tools/spritegen/Clothes.h"
#include "tools/spritegen/Kinds.h"

namespace spritegen {

inline constexpr int kIconSize = 128;

bb::Image KindIcon(const KindInfo& kind);
bb::Image OutfitIcon(const OutfitInfo& outfit);

}  // namespace spritegen
