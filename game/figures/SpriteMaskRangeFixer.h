#pragma once
// Gives a body part three drawing orders of its own on its sorting layer: the part's renderer, its
// clothes just above, and a mask whose range covers exactly those two. One part's mask (its
// picture with holes) thus hides its own clothes but never cuts another part.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pools/ISortingSource.h"

namespace game {

class SpriteMaskRangeFixer : public bb::Component, public ISortingSource {
    BB_COMPONENT(SpriteMaskRangeFixer)
public:
    static void Reflect(bb::TypeBuilder<SpriteMaskRangeFixer>& t);

    bb::Ref<bb::SpriteRenderer> renderer;         // the part's picture
    bb::Ref<bb::SpriteRenderer> rendererClothes;  // the clothes over it (optional)
    bb::Ref<bb::SpriteMask> mask;
    std::string sortingLayerName;  // the layer the band lives on, noted at the first frame

    // Last band handed out, shared by every part; wraps to 0 once it reaches 1000.
    static int index;

    // Takes the next band; does nothing without renderer or mask.
    void Fix();
    // Clothes built after the part took its band: they get the band's front, as Fix gives them.
    void AdoptClothes(bb::SpriteRenderer& clothes);

    bb::Renderer* SortingRenderer() const override { return renderer.Get(); }

    void Start() override { Fix(); }
};

}  // namespace game
