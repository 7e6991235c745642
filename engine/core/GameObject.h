#pragma once
// A named node of a scene: tag, layer (0..31), active flag, a transform and components.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace bb {

class Scene;

// An object's layer number (0..31), read and written as an int. It counts the changes of every
// object's layer, so a system can tell cheaply that no object changed layer since it last looked.
class LayerNumber {
public:
    LayerNumber(int value = 0) : value_(value) {}
    LayerNumber(const LayerNumber&) = default;
    LayerNumber& operator=(const LayerNumber& other) { return *this = other.value_; }
    LayerNumber& operator=(int value) {
        if (value != value_) {
            value_ = value;
            ++changes_;
        }
        return *this;
    }
    operator int() const { return value_; }
    static uint64_t changes() { return changes_; }

private:
    int value_;
    static inline uint64_t changes_ = 0;
};

// What an object was built from, kept by the template library for the whole run (shared by every
// object built from the same node): the template node, whose children marked "onDemand" are built
// the first time they are asked for, and on the root of an instantiated template its name.
struct BuildOrigin {
    std::string templateName;  // "" below a template's root
    const nlohmann::json* node = nullptr;
};

class GameObject final : public Object {
public:
    // A new active object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    LayerNumber layer = 0;

    // The template this object was instantiated from ("" for none and below a template's root).
    const std::string& templateName() const;
    const BuildOrigin* origin() const { return origin_; }
    void SetOrigin(const BuildOrigin* origin) { origin_ = origin; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Components. AddComponent on an active object runs Awake and OnEnable at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    std::span<Component* const> components() const { return components_; }
    // The hooks (ComponentHooks) its components' types have, the transform's not counted (it
    // handles no event): an event that none of them handles passes the object by unvisited.
    uint8_t componentHooks() const {
        if (hooksStale_) RecountHooks();
        return componentHooks_;
    }
    // Room for this many components in all (template instantiation knows the count).
    void ReserveComponents(size_t count) { components_.reserve(count); }

    template <class T>
    T* GetComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // Calls fn(component) for every component of this object and its descendants.
    template <class Fn>
    void ForEachComponentInTree(Fn&& fn, bool includeInactive = true) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (size_t i = 0; i < components_.size(); ++i) fn(components_[i]);
        for (size_t i = 0; i < transform_->children().size(); ++i)
            transform_->children()[i]->gameObject()->ForEachComponentInTree(fn, includeInactive);
    }

    // First active object in any loaded scene with this name, or a path ("Canvas/Button").
    static GameObject* Find(std::string_view nameOrPath);

    // Lifecycle helpers used by the engine and by template instantiation.
    void AwakeTree();  // runs Awake + OnEnable for the active part of a freshly built tree
    void SetBuilding(bool building) { building_ = building; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend void Destroy(Object*);
    GameObject(std::string name, Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroying()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void UpdateActiveInHierarchy();
    void ActivateComponents();
    void DeactivateComponents();
    void MarkDestroying();
    void DestroyNow();
    void MoveToScene(Scene* scene);
    void RecountHooks() const;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;  // inside template instantiation: lifecycle calls wait for AwakeTree
    mutable bool hooksStale_ = true;  // a component came, went or was registered since the count
    mutable uint8_t componentHooks_ = 0;
    Transform* transform_ = nullptr;
    const BuildOrigin* origin_ = nullptr;
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;
    std::vector<Component*> components_;  // owned; the transform first
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace bb
