#pragma once
// A sound player on an object: one clip at a volume, once or looping. It stops when its object is
// disabled or destroyed.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Reflection.h"

namespace bb {

class AudioSource final : public Component {
    BB_COMPONENT(AudioSource)
public:
    static void Reflect(TypeBuilder<AudioSource>& t);

    std::string clip;  // resource path, "Sounds/Punch"
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;  // start playing whenever the component becomes active

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays another clip once over whatever this source plays, at volume × its own volume.
    void PlayOneShot(const std::string& clipPath, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Voice voice_;
    float playingVolume_ = 0;
};

}  // namespace bb
