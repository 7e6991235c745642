/*
 * Keeps one generator for all callers, seeded on first use and reseedable in place.
 */
#include "game/util/GameRandom.h"

namespace game {

std::mt19937& GameRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void SeedGameRandom(std::uint32_t seed) {
    GameRandom().seed(seed);
}

}  // namespace game
