#pragma once
// Fits the object's polygon collider to its picture at the first frame: the first path becomes the
// outline of the largest opaque piece of the sprite (texel corners, in the object's local space,
// straight runs merged), so a custom picture gets a collider of its own shape.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace game {

class AutoUpdatePolygonCollider : public bb::Component {
    BB_COMPONENT(AutoUpdatePolygonCollider)
public:
    static void Reflect(bb::TypeBuilder<AutoUpdatePolygonCollider>& t);

    // Refits the collider to the current picture; false (with a log line) when the object lacks its
    // sprite renderer or polygon collider, or the picture has no opaque texel.
    bool UpdateCollider();

    // The outline of the largest 4-connected piece of texels with alpha above 0, counter-clockwise,
    // in the sprite's local space (pivot at the origin, flips applied). Empty without such a texel.
    static std::vector<bb::Vec2> OutlineOf(const bb::Sprite& sprite, bool flipX = false, bool flipY = false);

    void Start() override { UpdateCollider(); }
};

}  // namespace game
