/*
 * Asks SDL for the per-user folder and copies its path, while the unique_ptr frees SDL's buffer on
 * every exit.
 */
#include "engine/storage/DataDir.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace bb {

std::string DefaultDataDir() {
    std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("brawlbox", "brawlbox"), &SDL_free);
    if (!path) throw std::runtime_error(std::string("no folder for the player's data: ") + SDL_GetError());
    return path.get();
}

}  // namespace bb
