#pragma once
// parts.json: how a kind's pictures assemble into a skeleton, and its wound colours and material.
#include <string>

#include "tools/spritegen/Kinds.h"
#include "tools/spritegen/Layout.h"

namespace spritegen {

std::string PartsJson(const KindInfo& kind, const BodyLayout& layout);

}  // namespace spritegen
