#pragma once
// What a typed spawn hands back: the copy and its main behaviour.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

template <class T>
struct DataPool {
    bb::Ref<bb::GameObject> Go;  // the copy
    bb::Ref<T> MainScript;       // its behaviour of type T, or nothing
    bool IsItemCanTake = false;  // set by the scene registry for items a figure may pick up

    explicit operator bool() const { return static_cast<bool>(Go); }
};

}  // namespace game
