#pragma once
// The one source of chance in the world (blast spreads, sparks, picks, break patterns). It starts
// from the device's entropy; tests and scripts seed it to make a run repeat.
#include <cstdint>
#include <random>

namespace game {

std::mt19937& GameRandom();
void SeedGameRandom(std::uint32_t seed);

}  // namespace game
