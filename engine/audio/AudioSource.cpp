/*
 * Drives one voice of the current Audio from a component's lifecycle: enabling may start it,
 * disabling stops it, and Update passes on volume changes. With no Audio present nothing is
 * played.
 */
#include "engine/audio/AudioSource.h"

namespace bb {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Base<Component>();
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    Audio* audio = Audio::Current();
    if (!audio || clip.empty()) return;
    // Ends the former voice, which would otherwise play on with no handle left to stop it.
    audio->Stop(voice_);
    voice_ = audio->Play(clip, volume, loop);
    playingVolume_ = volume;
}

void AudioSource::Stop() {
    if (Audio* audio = Audio::Current()) audio->Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    Audio* audio = Audio::Current();
    return audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
    // The voice is not kept, so Stop does not cut it short; volume 0.5 with scale 0.5 plays at
    // 0.25.
    if (Audio* audio = Audio::Current()) audio->PlayOneShot(clipPath, volume * volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // The volume field may be changed directly (animation curves, the inspector).
    if (voice_ && volume != playingVolume_) {
        if (Audio* audio = Audio::Current()) audio->SetVolume(voice_, volume);
        playingVolume_ = volume;
    }
}

}  // namespace bb
