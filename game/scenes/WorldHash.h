#pragma once
// One number for the state of a world, so two runs (or a world and its saved copy) can be compared:
// every body's exact pose and velocity, every figure's and body part's hit points and states, and
// every damaged picture's pixels. The order of things does not matter, their state does.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace bb {
class Engine;
}

namespace game {

struct WorldHash {
    uint64_t hash = 0;
    int bodies = 0;
    int units = 0;
    int meshes = 0;  // damaged pictures
};

WorldHash HashWorld(bb::Engine& engine);
// {"hash": "16 hex digits", "bodies": N, "units": N, "meshes": N}
bb::Json WorldHashJson(bb::Engine& engine);

}  // namespace game
