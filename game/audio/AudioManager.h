#pragma once
// The named sounds of the game: an authored list looked up by code name. The first AudioManager
// becomes Instance and lives across scene changes; a later copy removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/audio/Sound.h"

namespace game {

class AudioManager : public bb::Component {
    BB_COMPONENT(AudioManager)
public:
    static AudioManager* Instance();
    static void Reflect(bb::TypeBuilder<AudioManager>& t);

    std::vector<Sound> sounds;  // authored order; the first of equal names wins

    // Plays the first sound named codeName once, over earlier plays; an unknown name plays nothing.
    void Play(const std::string& codeName);
    // The first entry of that name, or nullptr.
    const Sound* Find(std::string_view codeName) const;

    void Awake() override;
    void OnDestroy() override;
};

// Plays the clip at a resource path ("resources://Sound/SFX_ItemDrop") once, not looped, at volume
// 1. False when there is no sound facility or no such clip.
bool PlaySoundPath(std::string_view path);

}  // namespace game
