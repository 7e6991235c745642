#pragma once
// A picture that changes while the player presses its object: `swap` during the press, `current`
// again on release.
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class SwapHeadClick : public bb::Component {
    BB_COMPONENT(SwapHeadClick)
public:
    static void Reflect(bb::TypeBuilder<SwapHeadClick>& t);

    std::shared_ptr<bb::Sprite> current, swap;
    bb::Ref<bb::SpriteRenderer> currentRenderer;  // own object's when empty

    void OnPress();
    void OnRelease();
    void Awake() override;
};

}  // namespace game
