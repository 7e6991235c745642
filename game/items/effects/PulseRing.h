#pragma once
// A ring of light that an animation clip drives: its `scale` and `alpha` (animated fields) set the
// object's size and its picture's opacity every frame; at alpha 0 nothing is drawn.
#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class PulseRing : public bb::Component {
    BB_COMPONENT(PulseRing)
public:
    static void Reflect(bb::TypeBuilder<PulseRing>& t);

    float scale = 0;                        // uniform local scale
    float alpha = 0;                        // opacity of the picture
    bb::Ref<bb::SpriteRenderer> renderer;   // the picture (the own object's when empty)

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
