#pragma once
// Every component type the game binary registers, once per program: templates of figures name
// components of items and of the world too.
#include "engine/driver/GameHost.h"
#include "game/startup/GameTypes.h"

namespace benchutil {

inline void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    bb::RegisterEngineTypes();
    game::RegisterGameTypes();
}

}  // namespace benchutil
