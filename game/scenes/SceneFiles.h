#pragma once
// Scenes as files to share: one JSON file holding the world and its picture (in the picture text
// format), written where the player picked and read from the file the player named. An import is
// checked whole before anything changes (size, nesting, what it holds, the picture's size) and
// never replaces a slot unless asked to (game/creator/SharedFiles.h). Each returns "" on success
// or the message for the player.
#include <filesystem>
#include <string>

#include "game/creator/SharedFiles.h"

namespace game {

inline constexpr const char* kSceneFileKind = "brawlbox scene file";
inline constexpr const char* kSceneFileExtension = ".scene.json";

std::string ExportScene(const std::string& slot, const std::filesystem::path& to);
// Into the folder, under a file name made from the slot's name (never over a file there).
std::string ExportSceneInto(const std::string& slot, const std::filesystem::path& folder,
                            std::filesystem::path* written);

// Registers the scene file kind with the shared files (once, at start-up).
void RegisterSceneFiles();

}  // namespace game
