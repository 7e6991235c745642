#pragma once
// Small pieces shared by the breakable meshes: pixel coordinates, the colour tests the meshes use,
// rounding with halves to even, and the registration of the mesh components.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "game/util/Enums.h"

namespace game {

// A texel of a mesh picture: x from the left, y from the bottom row.
struct PixelCoord {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const PixelCoord&) const = default;
};

struct PixelCoordHash {
    std::size_t operator()(PixelCoord c) const noexcept {
        // Both halves matter equally; the multiplier spreads neighbouring texels over the buckets.
        uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
        return static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> 16);
    }
};

// Two colours are the same when the squared channel differences (0..1 each) sum below this.
inline constexpr float kColourTolerance = 9.9999994e-11f;

inline bool SameColour(bb::Color p, bb::Color q) {
    float dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b, da = p.a - q.a;
    return dr * dr + dg * dg + db * db + da * da < kColourTolerance;
}
// Same as fully transparent black.
inline bool IsClearColour(bb::Color c) {
    return SameColour(c, {0, 0, 0, 0});
}

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundHalfToEven(float value);

// Found on a figure that wears a player's mod: the picture scale chosen for one of its parts, so a
// mesh shows its picture at that size. Nothing when the mod has no setting for the part.
class IPartPictureScale {
public:
    virtual ~IPartPictureScale() = default;
    virtual std::optional<float> ScaleTextureOf(std::string_view codename) const = 0;
};

// Registers MeshCanBreak, SpriteMaskRangeFixer, AutoUpdatePolygonCollider and BreakMeshManager.
void RegisterMeshTypes();

}  // namespace game
