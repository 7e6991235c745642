#pragma once
// Spins a rotor picture about the vertical axis while the engine runs (bound to the controller's
// every-frame event), so the blade sweeps wide and narrow like a rotor seen from the side.
#include "engine/core/Reflection.h"

namespace game {

class RotateFanHelicopter : public bb::Component {
    BB_COMPONENT(RotateFanHelicopter)
public:
    static void Reflect(bb::TypeBuilder<RotateFanHelicopter>& t);

    bb::Ref<bb::Transform> Fan;
    float Speed = 1080;  // degrees per second

    void OnActive();
};

}  // namespace game
