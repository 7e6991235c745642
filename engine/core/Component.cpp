/*
 * Keeps a component's enabled flag, its OnEnable and OnDisable calls and its ties to the engine in
 * step. Changes are recorded in the component's flags, and the engine is told to queue starts,
 * note paused hooks or destroy later. Starting or stopping coroutines and queuing a destroy need a
 * current engine, while the destructor and the flag setters cope without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace bb {

// Every figure has a few hundred components: the base stays within one cache line.
static_assert(sizeof(Component) <= 64, "Component bookkeeping grew");

Component::~Component() {
    if (Engine* e = Engine::Current()) {
        e->UnregisterComponent(this);
        e->coroutines().StopAll(this);
    }
}

const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or on an inactive object just the flag is stored.
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the call, so disabling the component from inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (Engine* e = Engine::Current()) e->QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::SetHooksPaused(bool paused) {
    if (hooksPaused_ == paused) return;
    hooksPaused_ = paused;
    if (Engine* e = Engine::Current()) e->HooksPausedChanged(this);
}

const TypeInfo& Component::GetType() const { return TypeRegistry::Unregistered(); }

void Component::StartCoroutine(Coroutine routine) {
    // Reduces to the object being active: a disabled component may still start a coroutine, and on
    // an inactive object the routine is dropped.
    if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy())) return;
    Engine::Current()->coroutines().Start(this, std::move(routine));
}

void Component::StopAllCoroutines() { Engine::Current()->coroutines().StopAll(this); }

void Destroy(Object* object) {
    // A second call on the same object is ignored, so it is queued once.
    if (!object || object->IsDestroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->MarkDestroying();
    } else if (dynamic_cast<Transform*>(object)) {
        return;  // a transform goes with its object
    } else {
        static_cast<Component*>(object)->destroying_ = true;
    }
    Engine::Current()->QueueDestroy(object);
}

}  // namespace bb
