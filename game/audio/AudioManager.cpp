/*
 * Keeps one sound manager alive across scene loads and plays its sounds by code name. Awake claims
 * the shared instance and gives each entry an audio source; Play looks the entry up and uses that
 * source, or the engine's audio when there is none. The codec at the end reads and writes the
 * entries as JSON.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
bb::Ref<AudioManager>& TheInstance() {
    static bb::Ref<AudioManager> instance;
    return instance;
}
}  // namespace

// Matches exact upper-case names; on false the value is left untouched.
bool ParseEnumName(std::string_view text, TypeSound& value) {
    if (text == "EFFECT") {
        value = TypeSound::EFFECT;
    } else if (text == "MUSIC") {
        value = TypeSound::MUSIC;
    } else {
        return false;
    }
    return true;
}

AudioManager* AudioManager::Instance() {
    return TheInstance().Get();
}

void AudioManager::Reflect(bb::TypeBuilder<AudioManager>& t) {
    t.Field("sounds", &AudioManager::sounds).Method("Play", &AudioManager::Play);
}

void AudioManager::Awake() {
    // A second live manager destroys its own object and creates no sources. An instance already
    // being destroyed does not block a successor.
    if (AudioManager* other = Instance(); other && other != this && !other->IsDestroying()) {
        bb::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
    bb::Engine::Current()->DontDestroyOnLoad(gameObject());
    for (Sound& sound : sounds) {
        auto* source = gameObject()->AddComponent<bb::AudioSource>();
        source->clip = sound.clip;
        source->volume = sound.volume;
        sound.Source = source;
    }
}

void AudioManager::OnDestroy() {
    // A duplicate, or an old instance already replaced, must not clear the reference to the
    // current one.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

const Sound* AudioManager::Find(std::string_view codeName) const {
    // The first match wins when two entries share a code name.
    for (const Sound& sound : sounds)
        if (sound.CodeName == codeName) return &sound;
    return nullptr;
}

void AudioManager::Play(const std::string& codeName) {
    const Sound* sound = Find(codeName);
    // An unknown code name is silently ignored.
    if (!sound) return;
    if (bb::AudioSource* source = sound->Source.Get()) {
        source->PlayOneShot(sound->clip);
    } else if (bb::Audio* audio = bb::Audio::Current()) {
        audio->PlayOneShot(sound->clip, sound->volume);  // a copy that never woke has no player
    }
}

bool PlaySoundPath(std::string_view path) {
    // Returns false when no audio exists or when the play call itself reports failure.
    bb::Audio* audio = bb::Audio::Current();
    return audio && audio->PlayOneShot(path, 1);
}

}  // namespace game

void bb::FieldCodec<game::Sound>::Read(game::Sound& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a sound entry, got " + j.dump());
        return;
    }
    // Fields absent from the JSON keep their present values, and an unknown key is reported
    // without stopping the rest from being read.
    for (const auto& [key, value] : j.items()) {
        if (key == "CodeName") {
            FieldCodec<std::string>::Read(v.CodeName, value, ctx);
        } else if (key == "clip") {
            FieldCodec<std::string>::Read(v.clip, value, ctx);
        } else if (key == "typeSound") {
            FieldCodec<game::TypeSound>::Read(v.typeSound, value, ctx);
        } else if (key == "volume") {
            FieldCodec<float>::Read(v.volume, value, ctx);
        } else if (key == "pitch") {
            FieldCodec<float>::Read(v.pitch, value, ctx);
        } else {
            ctx.Error("unknown sound field '" + key + "'");
        }
    }
}

bb::Json bb::FieldCodec<game::Sound>::Write(const game::Sound& v) {
    return Json{{"CodeName", v.CodeName},
                {"clip", v.clip},
                {"typeSound", static_cast<int>(v.typeSound)},
                {"volume", v.volume},
                {"pitch", v.pitch}};
}
