#pragma once
// Scenes as files to share: one JSON file holding the world and its picture (in the picture text
// format), written where the player picked and read from the file the player named. An import is
// checked whole before anything changes (size, nesting, what it holds, the picture's size) and
// never replaces a slot unless asked to. Each returns "" on success or the message for the player.
#include <filesystem>
#include <string>

namespace game {

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxImportBytes = 32u << 20;
// The largest picture an imported scene may carry, per side.
inline constexpr int kMaxImportPictureSide = 1024;

std::string ExportScene(const std::string& slot, const std::filesystem::path& to);
// Into the slot named in the file, or `as` when given; an existing slot is replaced only with
// `replace`. *imported receives the slot's name.
// With keepBoth, a file whose slot exists goes into "NAME (2)" (or the next free number) instead.
std::string ImportScene(const std::filesystem::path& from, const std::string& as, bool replace,
                        std::string* imported = nullptr, bool keepBoth = false);

// A file dropped on the game's window is imported, keeping both when its slot exists; the
// player sees the outcome in a message.
void ImportDroppedFile(const std::string& path);

}  // namespace game
