#pragma once
// Component lookups the layout pass makes thousands of times a frame, by registered type rather
// than dynamic_cast (a pointer walk up the registered base types instead of a string compare).
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace bb {

template <class T>
T* FindUi(const GameObject& object) {
    const TypeInfo& want = TypeRegistry::Get<T>();
    for (Component* c : object.components())
        if (!c->IsDestroying() && c->GetType().IsA(want)) return static_cast<T*>(c);
    return nullptr;
}

// The nearest object from this one upwards that has a T.
template <class T>
T* FindUiInParent(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (T* c = FindUi<T>(*t->gameObject())) return c;
    return nullptr;
}

}  // namespace bb
