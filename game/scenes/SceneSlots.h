#pragma once
// The player's saved scenes: one file per named slot in the "Scenes" folder of the data folder,
// with a small picture beside it. Files are written through a temporary file renamed into place,
// so a failed save leaves the old file whole. A file that cannot be read is listed as damaged and
// is never written over: the player deletes it or saves under another name.
//
// Slot names come from the player and never become paths as they are: the file name is the name
// with every character but letters, digits, '-' and '_' written as %XX.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/util/AtomicFile.h"

namespace game {

struct SceneSlot {
    std::string name;
    std::filesystem::path file;
    std::filesystem::path thumbnail;  // empty when there is none
    long long savedAt = 0;            // seconds since the epoch (the file's time)
    bool damaged = false;
    std::string problem;  // why it is damaged
};

class SceneSlots {
public:
    // The folder of the bound store's data folder; nothing for a store kept in memory.
    static std::optional<SceneSlots> OfDataFolder();
    explicit SceneSlots(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

    static constexpr size_t kMaxNameLength = 40;
    // Why a name cannot name a slot ("" when it can): empty, too long, control characters.
    static std::string CheckName(const std::string& name);

    // Every slot, newest first (then by name).
    std::vector<SceneSlot> List() const;
    std::optional<SceneSlot> Find(const std::string& name) const;

    // Each returns "" on success, else the message for the player.
    std::string Save(const std::string& name, const bb::Json& world, const std::vector<uint8_t>& thumbnailPng) const;
    // The world of a slot, checked; on failure the message is in *error.
    std::optional<bb::Json> Load(const std::string& name, std::string* error) const;
    std::string Rename(const std::string& from, const std::string& to) const;
    std::string Delete(const std::string& name) const;

    std::filesystem::path FileOf(const std::string& name) const;

    // Refuses files larger than this before reading them.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

private:
    std::filesystem::path folder_;
};

// Reads a world document from a file that may be damaged or hostile: size limit, nesting limit,
// syntax, and the check of what it holds. Nothing (and the reason in *error) when it fails.
std::optional<bb::Json> ReadWorldFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string* error);

}  // namespace game
