/*
 * Turns a sound's resource path into a WAV file on disk and loads it as a clip with its length in
 * seconds. FindSoundFile tries the spellings from Candidates under the asset roots; LoadAudioClip
 * then either keeps the mixer's converted chunk or decodes the file just to measure it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/assets/TextAssets.h"
#include "engine/core/Log.h"

namespace bb {

void AudioClip::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

namespace {

std::vector<std::string> Candidates(std::string_view resourcePath) {
    std::string path(resourcePath);
    constexpr std::string_view kScheme = "resources://";
    if (path.starts_with(kScheme)) path.erase(0, kScheme.size());
    std::vector<std::string> names{path};
    if (path.starts_with("Sound/")) names.push_back("Sounds/" + path.substr(6));
    std::vector<std::string> out;
    for (const std::string& n : names) {
        out.push_back(n);
        if (!n.ends_with(".wav")) out.push_back(n + ".wav");
    }
    return out;
}

float SecondsOf(const SDL_AudioSpec& spec, Uint32 bytes) {
    // Bytes per frame, one sample for each channel: 16-bit stereo has 4, so 352800 bytes at 44100
    // Hz last 2 seconds.
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) return 0;
    return static_cast<float>(bytes) / static_cast<float>(frameBytes) / static_cast<float>(spec.freq);
}

}  // namespace

std::optional<std::filesystem::path> FindSoundFile(std::string_view resourcePath) {
    for (const auto& root : AssetRoots()) {
        for (const std::string& name : Candidates(resourcePath)) {
            std::filesystem::path candidate = root / name;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::unique_ptr<AudioClip> LoadAudioClip(std::string_view resourcePath, const std::filesystem::path& file,
                                         bool withChunk) {
    auto clip = std::make_unique<AudioClip>();
    clip->path = std::string(resourcePath);
    clip->file = file;
    if (withChunk) {
        clip->chunk.reset(Mix_LoadWAV(file.string().c_str()));
        if (!clip->chunk) {
            LogError("sound " + file.string() + " cannot be read: " + SDL_GetError());
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The chunk was converted on loading, so its byte count must be measured against the
        // device's format, not the file's.
        Mix_QuerySpec(&freq, &format, &channels);
        SDL_AudioSpec spec{};
        spec.freq = freq;
        spec.format = format;
        spec.channels = static_cast<Uint8>(channels);
        clip->seconds = SecondsOf(spec, clip->chunk->alen);
        return clip;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        LogError("sound " + file.string() + " cannot be read: " + SDL_GetError());
        return nullptr;
    }
    // Length and spec are plain copies, so the samples can go before the duration is worked out.
    SDL_FreeWAV(buffer);
    clip->seconds = SecondsOf(spec, length);
    return clip;
}

}  // namespace bb
