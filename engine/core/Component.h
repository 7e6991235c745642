#pragma once
// Behaviour attached to a game object. The engine calls the virtual hooks in the frame order:
// Awake at creation, OnEnable/OnDisable, Start before the first Update, Update, LateUpdate,
// FixedUpdate each physics step, contact/trigger/joint-break events after the step, OnDestroy.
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

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";
    static void Reflect(TypeBuilder<Component>&) {}
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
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

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}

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
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    int updateSlot_ = -1;         // index in the engine's update list
};

// Destroy at the end of the frame (objects with their children and components).
void Destroy(Object* object);

}  // namespace bb
