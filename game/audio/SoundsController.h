#pragma once
// Plays a named sound of the AudioManager for its object, at most once per cooldown of game time
// (a pause holds the cooldown).
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class SoundsController : public bb::Component {
    BB_COMPONENT(SoundsController)
public:
    static void Reflect(bb::TypeBuilder<SoundsController>& t);

    std::string CodeName;    // the named sound
    bool StatAwake = false;  // play at the first frame
    float Duration = 0;      // seconds of cooldown after a play
    float CurDuration = 0;   // seconds of cooldown gone by
    bool isReadyPlay = true;

    // Plays when ready, then starts the cooldown; a request during the cooldown is ignored.
    void PlaySound();

    void Start() override;
    void Update() override;
};

}  // namespace game
