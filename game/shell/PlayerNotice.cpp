/*
 * Shows notices to the player, holding back those posted before start-up ends. Post queues until
 * StartUpDone is called, which shows the queue as one message; after that Post shows each notice
 * at once. Flag and queue share one process-wide state.
 */
#include "game/shell/PlayerNotice.h"

#include <vector>

#include "game/shell/PopupMessage.h"

namespace game {

namespace {
struct Notice {
    std::string text;
    bb::Color color;
    float seconds;
};
struct Notices {
    bool startUpDone = false;
    std::vector<Notice> waiting;
};
Notices& State() {
    static Notices notices;
    return notices;
}
}  // namespace

void PlayerNotice::Post(const std::string& text, bb::Color color, float seconds) {
    if (!State().startUpDone) {
        State().waiting.push_back({text, color, seconds});
        return;
    }
    PopupMessage::Create(text, color, seconds);
}

void PlayerNotice::StartUpDone() {
    Notices& state = State();
    if (state.startUpDone) return;
    state.startUpDone = true;
    if (state.waiting.empty()) return;
    // A new message replaces the shown one, so the waiting ones are shown together.
    Notice shown = state.waiting.front();
    // The first notice sets the colour. "A" for 2 seconds and "B" for 5 become two lines shown for
    // 5 seconds.
    for (size_t i = 1; i < state.waiting.size(); ++i) {
        shown.text += "\n" + state.waiting[i].text;
        shown.seconds = std::max(shown.seconds, state.waiting[i].seconds);
    }
    state.waiting.clear();
    PopupMessage::Create(shown.text, shown.color, shown.seconds);
}

// Drops waiting notices unshown and returns to queuing.
void PlayerNotice::Reset() { State() = Notices{}; }

int PlayerNotice::WaitingCount() { return static_cast<int>(State().waiting.size()); }

}  // namespace game
