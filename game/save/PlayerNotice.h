#pragma once
// Messages the game owes the player (a record that could not be read, progress that could not be
// saved). While the game is starting, under the loading bar, they wait and are shown once the main
// menu (or any mode's screen) is up; afterwards they are shown at once. The screens install how a
// notice is shown (the message popup), so the save does not reach up into them.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace game {

class PlayerNotice {
public:
    static constexpr float kSeconds = 6;
    using Shower = std::function<void(const std::string& text, bb::Color color, float seconds)>;

    // Shows the text now, or as soon as the start-up is over.
    static void Post(const std::string& text, bb::Color color = bb::Color::FromBytes(255, 90, 90),
                     float seconds = kSeconds);
    // How notices are shown; until one is installed they wait.
    static void SetShower(Shower shower);
    // The start-up is over: waiting notices are shown, later ones at once.
    static void StartUpDone();
    // A new start of the game (tests): notices wait again, and none is left over.
    static void Reset();
    // Notices waiting for the start-up to end.
    static int WaitingCount();
};

}  // namespace game
