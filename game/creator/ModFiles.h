#pragma once
// Mods as files to share: one JSON file holding the mod's record (name, category, per-part setup
// as the record's text, which keeps the parts' order) with its icon and part pictures in the
// picture text format. An imported mod is checked as a
// scene is (size, nesting, picture sizes) and everything it names must be known to this game:
// its category, kind, parts, colliders, materials and parameters; what is not is listed.
#include <filesystem>
#include <string>

namespace game {

inline constexpr const char* kModFileKind = "brawlbox mod file";
inline constexpr const char* kModFileExtension = ".mod.json";
inline constexpr size_t kMaxModNameLength = 40;

// The player's mod with this id, or else with this name; nullptr when none.
const struct DataMod* FindPlayerMod(const std::string& idOrName);

// Writes the mod as one file; "" on success, else the message for the player.
std::string ExportMod(const std::string& idOrName, const std::filesystem::path& to);
// Into the folder, under a file name made from the mod's name (never over a file there).
std::string ExportModInto(const std::string& idOrName, const std::filesystem::path& folder,
                          std::filesystem::path* written);

// Registers the mod file kind with the shared files (once, at start-up).
void RegisterModFiles();

}  // namespace game
