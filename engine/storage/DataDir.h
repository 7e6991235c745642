#pragma once
// Where the game keeps the player's files when no data directory is given.
#include <string>

namespace bb {

// The per-user folder for brawlbox (created when missing), ending with a path separator.
// Throws std::runtime_error with the platform's reason when there is none.
std::string DefaultDataDir();

}  // namespace bb
