#pragma once
// A short message near the top of the screen: a caption in a colour that closes itself after some
// seconds of game time (so it stays while the game is paused). A new message replaces the shown one.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/screens/PopupBase.h"

namespace bb {
class Text;
}

namespace game {

class PopupMessage : public PopupBase {
    BB_COMPONENT(PopupMessage)
public:
    static constexpr const char* kPopupName = "PopupMessage";
    // Seconds the replaced message stays before it goes.
    static constexpr float kReplaceDelay = 0.2f;
    static inline bb::Ref<PopupMessage> instance;

    static void Reflect(bb::TypeBuilder<PopupMessage>& t);
    // Shows `value` in `color` for `Delay` seconds (0: DelayNormal).
    static PopupMessage* Create(const std::string& value, bb::Color color, float Delay = 0);

    bb::Ref<bb::Text> Caption;
    float DelayNormal = 2;

    void Init(const std::string& value, bb::Color color, float Delay);
    const std::string& text() const { return text_; }

private:
    bb::Coroutine CloseAfter(float seconds);
    bb::Coroutine ReturnAfter(float seconds);
    std::string text_;
};

}  // namespace game
