#pragma once
// A sound loaded from the built-in resources, found by resource path.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace bb {

struct AudioClip {
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::string path;            // resource path it was asked for
    std::filesystem::path file;  // the WAV it came from
    float seconds = 0;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // empty when nothing can sound
};

// The WAV behind a resource path: "Sounds/Punch", "Sounds/Punch.wav", "resources://Sound/SFX_ItemDrop"
// ("Sound/" and "Sounds/" name the same folder), searched under the asset roots in order.
std::optional<std::filesystem::path> FindSoundFile(std::string_view resourcePath);

// Loads the clip. With withChunk the mixer's copy (converted to the device format) is made too;
// without it only the length is read. Nothing when the file is not a readable WAV (logged).
std::unique_ptr<AudioClip> LoadAudioClip(std::string_view resourcePath, const std::filesystem::path& file,
                                         bool withChunk);

}  // namespace bb
