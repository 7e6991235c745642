#pragma once
// Conversions between the engine's value types and Box2D's, for the physics sources only.
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace bb {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The rigid frame (position and angle, no scale) a body sits in.
inline Affine2 RigidFrame(Vec2 position, float degrees) {
    return Affine2::TRS(position, degrees, {1, 1});
}

inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace bb
