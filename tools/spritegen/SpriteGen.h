#pragma once
// Everything the generator makes, in memory, and writing it out.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"

namespace spritegen {

struct Output {
    // Paths relative to the Sprites folder, '/'-separated: "Figures/Human/Head.png", ...
    std::vector<std::pair<std::string, bb::Image>> images;
    std::vector<std::pair<std::string, std::string>> texts;  // "Figures/Human/parts.json", ...
};

Output GenerateAll();

// Writes every file under dir (created as needed). False with a reason on the first failure.
bool WriteAll(const Output& output, const std::filesystem::path& dir, std::string& error);

}  // namespace spritegen
