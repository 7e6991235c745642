/*
 * Plays cached clips through SDL_mixer and tracks each play of a found clip as a voice with its
 * own id, start time and length. Play loads the clip, logs the request, takes a mixer channel if a
 * device is open, and returns the id as the handle for Stop, IsPlaying and SetVolume. Two tables
 * tie ids to channels: voices_ says which channel a voice was given, channelVoice_ which voice had
 * the channel last, and a voice may touch its channel only while both agree. Without a device the
 * channel stays -1 and the clock decides when a voice ends.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace bb {

namespace {
Audio*& CurrentAudio() {
    static Audio* current = nullptr;
    return current;
}
constexpr int kMaxChannels = 128;
int MixerVolume(float v) {
    // Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.5 becomes 64 and 1.7 is clamped to
    // 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

Audio::Audio() : Audio(Options{}) {}

Audio::Audio(Options options) {
    // The previous instance is remembered so the destructor can put it back as the current one.
    previous_ = CurrentAudio();
    CurrentAudio() = this;
    if (options.silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    audioInit_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        LogWarning(std::string("no sound: ") + Mix_GetError());
        return;
    }
    deviceOpen_ = true;
    channels_ = Mix_AllocateChannels(std::clamp(options.channels, 1, kMaxChannels));
    channelVoice_.assign(channels_, 0);
    ApplyMaster();
}

Audio::~Audio() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        clips_.clear();  // chunks go before the device
        Mix_CloseAudio();
    }
    // Tracked apart from deviceOpen_, since the subsystem may have started while opening the mixer
    // failed.
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (CurrentAudio() == this) CurrentAudio() = previous_;
}

Audio* Audio::Current() {
    return CurrentAudio();
}

double Audio::Now() const {
    if (Engine* e = Engine::Current()) return e->time().unscaledTime;
    return SDL_GetTicks64() / 1000.0;
}

const AudioClip* Audio::Load(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (auto file = FindSoundFile(path))
        clip = LoadAudioClip(path, *file, deviceOpen_);
    else
        LogWarning("no sound clip " + std::string(path));
    // A failed load is stored as null, so later calls return at once without searching or warning
    // again.
    return (clips_[std::string(path)] = std::move(clip)).get();
}

bool Audio::PlayOneShot(std::string_view path, float volume) {
    return static_cast<bool>(Play(path, volume, false));
}

Voice Audio::Play(std::string_view path, float volume, bool loop) {
    const AudioClip* clip = Load(path);
    // Logged before the null check, so requests for missing clips are counted too.
    Record(path, volume, loop, clip != nullptr);
    if (!clip) return {};
    Prune();
    VoiceState state{-1, Now(), clip->seconds, loop};
    if (deviceOpen_) state.channel = StartChannel(*clip, volume, loop);
    uint64_t id = nextVoice_++;
    if (state.channel >= 0) channelVoice_[state.channel] = id;
    voices_[id] = state;
    return Voice{id};
}

int Audio::StartChannel(const AudioClip& clip, float volume, bool loop) {
    int channel = Mix_PlayChannel(-1, clip.chunk.get(), loop ? -1 : 0);
    if (channel < 0 && channels_ < kMaxChannels) {
        // Every voice is busy: mix more at once rather than drop the sound.
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
        channelVoice_.resize(channels_, 0);
        channel = Mix_PlayChannel(-1, clip.chunk.get(), loop ? -1 : 0);
    }
    // At the limit of 128 channels the sound is dropped, yet Play still hands out a voice that
    // runs on the clock.
    if (channel < 0) return -1;
    // A channel keeps the volume of its former sound, so it is set on each start.
    Mix_Volume(channel, MixerVolume(volume));
    return channel;
}

void Audio::Record(std::string_view path, float volume, bool loop, bool found) {
    ++playCount_;
    log_.push_back({std::string(path), volume, loop, found});
    if (log_.size() > kLogLimit) log_.pop_front();
}

void Audio::Prune() {
    // Finished voices are left in the map until it holds 64, which spares short lists the scan.
    // Looping ones stay until stopped.
    if (voices_.size() < 64) return;
    double now = Now();
    std::erase_if(voices_, [&](const auto& entry) {
        const VoiceState& v = entry.second;
        return !v.loop && now - v.start >= v.seconds;
    });
}

bool Audio::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice.id);
    if (it == voices_.end()) return false;
    const VoiceState& v = it->second;
    // The channel has since been given to a newer voice.
    if (v.channel >= 0 && channelVoice_[v.channel] != voice.id) return false;
    return v.loop || Now() - v.start < v.seconds;
}

void Audio::Stop(Voice voice) {
    auto it = voices_.find(voice.id);
    if (it == voices_.end()) return;
    int channel = it->second.channel;
    if (channel >= 0 && channelVoice_[channel] == voice.id) {
        Mix_HaltChannel(channel);
        channelVoice_[channel] = 0;
    }
    voices_.erase(it);
}

void Audio::StopAll() {
    if (deviceOpen_) Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
    voices_.clear();
}

void Audio::SetVolume(Voice voice, float volume) {
    auto it = voices_.find(voice.id);
    if (it == voices_.end()) return;
    int channel = it->second.channel;
    if (channel >= 0 && channelVoice_[channel] == voice.id) Mix_Volume(channel, MixerVolume(volume));
}

void Audio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMaster();
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    ApplyMaster();
}

void Audio::ApplyMaster() {
    if (deviceOpen_) Mix_MasterVolume(muted_ ? 0 : MixerVolume(master_));
}

int Audio::CountPlays(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(log_.begin(), log_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

void Audio::ClearPlayLog() {
    log_.clear();
    playCount_ = 0;
}

}  // namespace bb
