#pragma once
// The game's sound effects, each a recipe that synthesizes one clip.
#include <vector>

#include "tools/soundgen/Dsp.h"

namespace soundgen {

struct Recipe {
    const char* name;  // file stem under Sounds/
    const char* what;  // one line for the sound list
    float level;       // peak level of the finished clip
    bool loop;         // seamless loop (no fades at the ends)
    Buffer (*make)();
};

const std::vector<Recipe>& Recipes();

// The recipe's clip, normalised to its level and with clean ends.
Buffer Render(const Recipe& recipe);

}  // namespace soundgen
