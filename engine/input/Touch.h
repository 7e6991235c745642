#pragma once
// One finger (or the mouse, as finger 0) on the screen during a frame.
#include "engine/core/Math.h"

namespace bb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin at the bottom-left corner, y up (as Camera)
    Vec2 rawPosition;    // where the touch began
    Vec2 deltaPosition;  // movement since the previous frame

    Vec2 startPosition() const { return rawPosition; }
    bool operator==(const Touch&) const = default;
    bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace bb
