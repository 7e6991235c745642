#pragma once
// Size of the game's output in pixels (the window's drawable area, or the headless frame). The
// render device keeps it current; cameras and the interface read it.
namespace bb {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // called by the render device
    static bool fullScreen();
    static void SetFullScreenFlag(bool fullScreen);  // mirrors the device's state
};

}  // namespace bb
