#pragma once
// One authored entry of the AudioManager's sound list: a clip found by code name.
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

enum class TypeSound { EFFECT = 0, MUSIC = 1 };
bool ParseEnumName(std::string_view text, TypeSound& value);

struct Sound {
    std::string CodeName;  // the name the game plays it by
    std::string clip;      // resource path of the clip, "Sounds/SFX_ButtonClicked"
    TypeSound typeSound = TypeSound::EFFECT;
    float volume = 1;
    float pitch = 1;                  // kept for the authored data; the player plays at 1
    bb::Ref<bb::AudioSource> Source;  // the player made for it at start
};

}  // namespace game

// Templates write an entry as {"CodeName": "AK47", "clip": "Sounds/ShotRifle", "volume": 0.8}.
template <>
struct bb::FieldCodec<game::Sound> {
    static void Read(game::Sound& v, const Json& j, LoadContext& ctx);
    static Json Write(const game::Sound& v);
};
