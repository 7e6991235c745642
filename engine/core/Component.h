#pragma once
// Behaviour attached to a game object. The engine calls the virtual hooks in the frame order:
// Awake at creation, OnEnable/OnDisable, Start before the first Update, Update, LateUpdate,
// FixedUpdate each physics step, contact/trigger/joint-break events after the step, OnDestroy.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace bb {

class GameObject;
class Transform;
class Coroutine;
struct TypeInfo;
template <class T>
class TypeBuilder;
struct Collision2D;
class Collider2D;
class Joint2D;

// The hooks a component type has (overrides), as TypeInfo::hooks records them: the engine visits a
// component only for the frame hooks its type has, and physics delivers events only to types that
// handle them.
enum ComponentHooks : uint8_t {
    kHookStart = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookFixedUpdate = 8,
    kFrameHooks = kHookStart | kHookUpdate | kHookLateUpdate | kHookFixedUpdate,
    kHookCollision = 16,   // any of OnCollisionEnter2D, Stay, Exit
    kHookTrigger = 32,     // any of OnTriggerEnter2D, Stay, Exit
    kHookJointBreak = 64,  // OnJointBreak2D
    kEventHooks = kHookCollision | kHookTrigger | kHookJointBreak,
    kAllHooks = kFrameHooks | kEventHooks,
};

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";
    static void Reflect(TypeBuilder<Component>&) {}
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Reflection: the registered type of this component (fields, methods, factory).
    virtual const TypeInfo& GetType() const;

    // Coroutines owned by this component: they stop when it is destroyed or its object deactivated.
    void StartCoroutine(Coroutine routine);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // Whether this component's type has any of `hooks`; one the engine has not registered (made
    // outside an engine) counts as having every hook.
    bool HasHook(uint8_t hooks) const { return order_ == 0 || (hooks_ & hooks) != 0; }

    // A paused component is passed over by the Update, LateUpdate and FixedUpdate passes without
    // being visited (it keeps its place in their order and its Start, events and enabled state),
    // until it is resumed. For whole groups that have nothing to do for a while: a resting figure.
    void SetHooksPaused(bool paused);
    bool hooksPaused() const { return hooksPaused_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // A saved state was just written into the fields (a loaded scene): bring what is derived from
    // them up to date (physics bodies, pictures, running effects). Called once per changed component.
    virtual void OnRestored() {}

    // Physics events, delivered after the step to the components of the collider's object and of
    // the rigidbody's object.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnJointBreak2D(Joint2D&) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(Object*);
    // The flags first: they fit beside Object's last member, so a component's bookkeeping takes
    // 40 bytes after Object's 24 (every figure has a few hundred components).
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledCalled_ : 1 = false;  // OnEnable delivered and not yet matched by OnDisable
    bool startQueued_ : 1 = false;    // waiting in the engine's start queue
    bool hooksPaused_ : 1 = false;    // passed over by the update passes (SetHooksPaused)
    uint8_t hooks_ = 0;               // ComponentHooks of the type, set when the engine registers it
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, kept so transform() is one load
    uint64_t order_ = 0;               // registration order: starts and updates run in it
    int hookSlots_[3] = {-1, -1, -1};  // index in the engine's Update, LateUpdate, FixedUpdate lists
};

// Destroy at the end of the frame (objects with their children and components).
void Destroy(Object* object);

}  // namespace bb
