#pragma once
// A running per-object timer: a value animation from 0 to its rate lasting rate seconds of game time.
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace game {

struct DataTimeLoading {
    bb::Ref<bb::Object> Onwer;  // the object that owns the timer (the field is spelled so)
    bb::Tween tweenerCore;      // callers attach completion or stop handlers to it
    void Kill() { tweenerCore.Kill(); }
};

}  // namespace game
