#pragma once
// The controls shown while a replay runs, along the top of the screen: what is playing (frame
// and seconds of the recording), 1x, 2x, one frame at a time, and leaving. The game under them
// sees only the recorded input, so these answer the player's own touches themselves (a script
// presses them through the driver), and let recorded touches pass through to the game.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace bb {
class Text;
class RectTransform;
}  // namespace bb

namespace game {

class ReplayPlayer;

class ReplayControls : public bb::Component {
    BB_COMPONENT(ReplayControls)
public:
    static void Reflect(bb::TypeBuilder<ReplayControls>& t) { t.Base<bb::Component>(); }
    static ReplayControls* Instance();
    static void Open(const ReplayPlayer& player);
    static void Close();

    // The button names, as the driver presses them.
    static constexpr const char* kPlay = "ReplayPlay";
    static constexpr const char* kFast = "ReplayFast";
    static constexpr const char* kStep = "ReplayStep";
    static constexpr const char* kLeave = "ReplayLeave";
    static bool IsControl(const std::string& name) {
        return name == kPlay || name == kFast || name == kStep || name == kLeave;
    }
    // Works the control of that name; false for another name.
    static bool Press(const std::string& name);

    void Show(const ReplayPlayer& player);
    // The player's touches of this frame: a touch that begins on a control works it.
    void HandleTouches(const bb::InputFrame& player);

private:
    void Build();
    bb::Ref<bb::Text> label_;
    std::vector<std::pair<std::string, bb::Ref<bb::RectTransform>>> buttons_;
};

}  // namespace game
