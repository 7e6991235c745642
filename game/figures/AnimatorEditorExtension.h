#pragma once
// Lets templates switch a bool parameter of an animator from an event: OnActive(act) sets the
// parameter named `ActiveName`.
#include <string>

#include "engine/core/Reflection.h"

namespace bb {
class Animator;
}

namespace game {

class AnimatorEditorExtension : public bb::Component {
    BB_COMPONENT(AnimatorEditorExtension)
public:
    static void Reflect(bb::TypeBuilder<AnimatorEditorExtension>& t);

    bb::Ref<bb::Animator> animator;          // the animated object's controller
    std::string ActiveName = "ReadyActive";  // bool parameter that OnActive sets

    void OnActive(bool act);
};

}  // namespace game
