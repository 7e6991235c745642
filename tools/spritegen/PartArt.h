#pragma once
// Drawers of the body-part pictures, one per kind of material.
#include "engine/assets/Image.h"
#include "tools/spritegen/Kinds.h"
#include "tools/spritegen/Layout.h"

namespace spritegen {

bb::Image DrawFleshPart(const KindInfo& kind, const BodyLayout& layout, Part part);
bb::Image DrawRobotPart(const KindInfo& kind, const BodyLayout& layout, Part part);
bb::Image DrawWoodPart(const KindInfo& kind, const BodyLayout& layout, Part part);
bb::Image DrawBonePart(const KindInfo& kind, const BodyLayout& layout, Part part);

}  // namespace spritegen
