#pragma once
// The game actions of the keyboard, answered in the test scene until the game's screens exist:
// Back quits, Pause toggles a frozen world, SlowMotion toggles time scale 0.2, Clear reloads.
#include "engine/core/Reflection.h"

namespace bb {

class TestSceneControls final : public Component {
    BB_COMPONENT(TestSceneControls)
public:
    static void Reflect(TypeBuilder<TestSceneControls>& t);
    float slowMotionScale = 0.2f;
    void Update() override;
};

}  // namespace bb
