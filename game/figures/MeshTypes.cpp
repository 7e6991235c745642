/*
 * Rounds floats to whole numbers with ties going to the even neighbour, and enters the mesh
 * components in the engine's type registry.
 */
#include "game/figures/MeshTypes.h"

#include <cmath>
#include <limits>

#include "engine/core/Reflection.h"
#include "game/figures/AutoUpdatePolygonCollider.h"
#include "game/figures/BreakMeshManager.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/SpriteMaskRangeFixer.h"

namespace game {

int RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return 0;
    const double v = value;
    const double below = std::floor(v);
    const double rest = v - below;
    double rounded = below;
    // Floor goes down for negatives too, so rest is never below 0: -0.5 gives below -1 and rest
    // 0.5, and the odd -1 moves up to 0.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // Casting a double outside the int range is undefined, so huge values are clamped first.
    return static_cast<int>(std::clamp(rounded, kLow, kHigh));
}

void RegisterMeshTypes() {
    bb::TypeRegistry::Register<MeshCanBreak>();
    bb::TypeRegistry::Register<SpriteMaskRangeFixer>();
    bb::TypeRegistry::Register<AutoUpdatePolygonCollider>();
    bb::TypeRegistry::Register<BreakMeshManager>();
}

}  // namespace game
