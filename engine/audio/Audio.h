#pragma once
// The sound facility: clips by resource path (loaded once, cached), one-shot plays that overlap,
// looping voices for AudioSource, master volume and mute.
//
// Without a sound device (tests, headless runs, a machine with no audio) it runs silently: plays
// are still resolved, counted and logged, and voices last as long as their clip would, measured in
// the engine's unscaled time, so code that waits for a sound to end behaves the same.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace bb {

// One play of a clip, as the log keeps it.
struct PlayRecord {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool found = false;  // the clip exists
};

// A playing (or finished) voice; a default Voice is no voice.
struct Voice {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Audio final : public EngineSystem {
public:
    struct Options {
        bool silent = false;  // do not open a device at all
        int channels = 32;    // voices mixed at once (grows when all are busy)
    };
    Audio();
    explicit Audio(Options options);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The sound facility of the running game, or nullptr.
    static Audio* Current();
    bool silent() const { return !deviceOpen_; }

    // The clip at the resource path, loaded on first use; nullptr when there is none.
    const AudioClip* Load(std::string_view path);

    // Plays the clip once at volume (0..1), overlapping other plays. False when there is no clip.
    bool PlayOneShot(std::string_view path, float volume = 1);
    Voice Play(std::string_view path, float volume, bool loop);
    void Stop(Voice voice);
    void StopAll();
    bool IsPlaying(Voice voice) const;
    void SetVolume(Voice voice, float volume);

    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    // Recent plays, oldest first (the last kLogLimit), and how many there were in all.
    static constexpr size_t kLogLimit = 1024;
    const std::deque<PlayRecord>& playLog() const { return log_; }
    long playCount() const { return playCount_; }
    int CountPlays(std::string_view clip) const;  // in the kept log
    void ClearPlayLog();

private:
    struct VoiceState {
        int channel = -1;  // mixer channel, -1 when silent
        double start = 0;
        float seconds = 0;
        bool loop = false;
    };
    double Now() const;
    int StartChannel(const AudioClip& clip, float volume, bool loop);
    void Record(std::string_view path, float volume, bool loop, bool found);
    void ApplyMaster();
    void Prune();

    bool deviceOpen_ = false;
    bool audioInit_ = false;
    int channels_ = 0;
    float master_ = 1;
    bool muted_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // nullptr: known missing
    std::map<uint64_t, VoiceState> voices_;
    std::vector<uint64_t> channelVoice_;  // which voice each mixer channel plays
    uint64_t nextVoice_ = 1;
    std::deque<PlayRecord> log_;
    long playCount_ = 0;
    Audio* previous_ = nullptr;
};

}  // namespace bb
