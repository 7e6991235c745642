/*
 * Keeps one process-wide output size and full-screen flag, 1280x720 and windowed until they are
 * set.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace bb {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
void Screen::SetSize(int width, int height) {
    // Each side is at least 1, so SetSize(0, 0) stores 1x1 and dividing by height() stays defined.
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetFullScreenFlag(bool fullScreen) {
    State().fullScreen = fullScreen;
}

}  // namespace bb
