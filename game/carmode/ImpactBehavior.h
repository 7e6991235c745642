#pragma once
// A hook on one animation state: when the animator leaves the state named `stateName` (on layer
// `layer`), car mode starts again.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Reflection.h"

namespace game {

class ImpactBehavior : public bb::Component {
    BB_COMPONENT(ImpactBehavior)
public:
    static void Reflect(bb::TypeBuilder<ImpactBehavior>& t);

    bb::Ref<bb::Animator> animator;  // this object's animator when unset
    std::string stateName;
    int layer = 0;

    void Start() override;
    void LateUpdate() override;
    // Leaving the state: reload the car-mode scene.
    void OnStateExit();

private:
    bool inState_ = false;
};

}  // namespace game
