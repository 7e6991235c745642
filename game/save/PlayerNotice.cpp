/*
 * Queues messages in one static state and shows them once start-up is done and a shower is
 * installed. Post, SetShower and StartUpDone all end in ShowWaiting, so the two conditions may be
 * met in either order.
 */
#include "game/save/PlayerNotice.h"

#include <algorithm>
#include <vector>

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
PlayerNotice::Shower& TheShower() {
    static PlayerNotice::Shower shower;
    return shower;
}

// A new message replaces the shown one, so the waiting ones are shown together.
void ShowWaiting() {
    Notices& state = State();
    if (!state.startUpDone || !TheShower() || state.waiting.empty()) return;
    // The first notice gives the colour and the longest one the time: 4 and 6 seconds become 6.
    Notice shown = state.waiting.front();
    for (size_t i = 1; i < state.waiting.size(); ++i) {
        shown.text += "\n" + state.waiting[i].text;
        shown.seconds = std::max(shown.seconds, state.waiting[i].seconds);
    }
    // Cleared before the call, so a Post made inside the shower does not repeat these texts.
    state.waiting.clear();
    TheShower()(shown.text, shown.color, shown.seconds);
}
}  // namespace

void PlayerNotice::Post(const std::string& text, bb::Color color, float seconds) {
    State().waiting.push_back({text, color, seconds});
    ShowWaiting();
}

void PlayerNotice::SetShower(Shower shower) {
    TheShower() = std::move(shower);
    ShowWaiting();
}

void PlayerNotice::StartUpDone() {
    State().startUpDone = true;
    ShowWaiting();
}

// The installed shower is kept, as it lives outside Notices.
void PlayerNotice::Reset() { State() = Notices{}; }

int PlayerNotice::WaitingCount() { return static_cast<int>(State().waiting.size()); }

}  // namespace game
