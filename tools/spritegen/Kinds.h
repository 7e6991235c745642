#pragma once
// The figure kinds the generator draws: name, body plan, mesh material and wound colours.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/spritegen/Colour.h"
#include "tools/spritegen/Layout.h"

namespace spritegen {

enum class Kind { Human, Soldier, Doctor, Ninja, Robot, WoodenDummy, Zombie, Skeleton, Giant, Kid };

struct KindInfo {
    Kind kind;
    std::string_view name;
    std::string_view material;  // a MeshMaterial name
    Rgba woundMinor;            // fresh wound; 8-bit exact so painted pixels toggle to Major
    Rgba woundMajor;
    BodyPlan plan;
    uint32_t seed;
};

const std::vector<KindInfo>& Kinds();
const KindInfo& InfoOf(Kind kind);

}  // namespace spritegen
