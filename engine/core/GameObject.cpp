/*
 * Builds, activates and tears down scene objects, and runs their components' lifecycle hooks in a
 * fixed order. An object becomes active when its own flag and its parent's effective state allow
 * it; a change runs down the tree and calls Awake and OnEnable, or OnDisable. The flags awoken_
 * and enabledCalled_ on each component keep these calls paired, and building_ holds them back
 * until AwakeTree. The scene owns the objects, each object owns its components, and destruction
 * runs the hooks of the whole tree before it deletes anything.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace bb {

// The transform is wired by hand and marked awoken and started, so ActivateComponents does not
// call Awake on it.
GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {
    auto* transform = new Transform();
    transform->gameObject_ = this;
    transform->transform_ = transform;
    transform->awoken_ = transform->started_ = true;
    transform_ = transform;
    components_.push_back(transform);
}

const std::string& GameObject::templateName() const {
    // The static string gives the returned reference something lasting to point to when there is
    // no origin.
    static const std::string none;
    return origin_ ? origin_->templateName : none;
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform last.
    while (!components_.empty()) {
        Component* c = components_.back();
        // Popped before the delete, so components_ holds no pointer to a component being
        // destroyed.
        components_.pop_back();
        delete c;
    }
}

// Runs lazily from componentHooks() when hooksStale_ is set; it can be const because both fields
// it writes are mutable.
void GameObject::RecountHooks() const {
    uint8_t hooks = 0;
    for (const Component* c : components_)
        if (c != transform_) hooks |= c->order_ == 0 ? uint8_t{kAllHooks} : c->hooks_;  // as HasHook reads them
    componentHooks_ = hooks;
    hooksStale_ = false;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : &Engine::Current()->activeScene();
    GameObject* go = scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    // Stored before release(), so if push_back throws, the unique_ptr still frees the component.
    components_.push_back(c);
    component.release();  // owned by components_ now
    Engine::Current()->RegisterComponent(c);
    // Set before Awake, so a hook query made from inside Awake already counts the new component.
    hooksStale_ = true;
    if (!building_ && activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component or deactivated the object, so the
        // state is read again.
        if (c->enabled_ && !c->IsDestroying() && activeInHierarchy_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            Engine::Current()->QueueStart(c);
        }
    }
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Children depend on this object only through activeInHierarchy_, so an unchanged value ends
    // the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!building_) {
        if (now)
            ActivateComponents();
        else
            DeactivateComponents();
    }
    // Walked by index with the size read anew, because a hook may add or remove children and
    // invalidate iterators.
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject()->UpdateActiveInHierarchy();
}

void GameObject::ActivateComponents() {
    // Awake and OnEnable may add components or deactivate this object, hence the index and the
    // check on each round. A component added by a hook has already had its own calls in
    // AddComponent, and its flags stop a second round.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i];
        if (c->IsDestroying()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            Engine::Current()->QueueStart(c);
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->enabledCalled_) {
            // Cleared before the call, so a nested deactivation from OnDisable does not call it
            // again.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        Engine::Current()->coroutines().StopAll(c);
    }
}

void GameObject::AwakeTree() {
    // Cleared one object at a time, parent first. If a parent's Awake deactivates it, the children
    // are still building: only their flags change, and their own AwakeTree then skips activation.
    building_ = false;
    if (activeInHierarchy_) ActivateComponents();
    for (size_t i = 0; i < transform_->children().size(); ++i) transform_->children()[i]->gameObject()->AwakeTree();
}

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (Component* c : components_) c->destroying_ = true;
    for (Transform* child : transform_->children()) child->gameObject()->MarkDestroying();
}

void GameObject::DestroyNow() {
    MarkDestroying();
    // Hooks first, top-down, while the whole tree still exists.
    std::vector<GameObject*> tree;
    // Every parent enters the tree list before its children. A root with children A and B gives
    // root, B, A, so the reverse walk below deletes A, B, root.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(go);
        for (Transform* child : go->transform_->children()) stack.push_back(child->gameObject());
    }
    Engine* engine = Engine::Current();
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i];
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // OnDestroy pairs with Awake; the transform is marked awoken without ever having had
            // that call, so it is left out by name.
            if (c->awoken_ && c != go->transform_) c->OnDestroy();
            engine->coroutines().StopAll(c);
        }
    }
    // Children before parents, so no transform outlives its parent's bookkeeping.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        // The root's parent may lie outside the tree and live on, so it must drop its pointer
        // before the transform is deleted.
        if (Transform* p = go->transform_->parent()) std::erase(p->children_, go->transform_);
        go->transform_->parent_ = nullptr;
        go->transform_->children_.clear();
        std::unique_ptr<GameObject> owned = go->scene_->Release(go);
        // On the last round this deletes the object DestroyNow was called on, so nothing after it
        // may touch a member.
        owned.reset();
    }
}

void GameObject::MoveToScene(Scene* target) {
    if (scene_ == target) return;
    // Only ownership changes hands; the object keeps its address, so pointers to it stay valid.
    std::unique_ptr<GameObject> owned = scene_->Release(this);
    target->Adopt(std::move(owned));
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject()->MoveToScene(target);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // "Canvas/Button" splits into "Canvas" and "Button"; without a slash, find gives npos and
    // first is the whole name.
    std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
    std::string_view rest = first.size() < nameOrPath.size() ? nameOrPath.substr(first.size() + 1) : "";
    GameObject* found = nullptr;
    Engine::Current()->ForEachObject([&](GameObject& go) {
        // The visit is not stopped early, so once something is found the remaining objects are
        // skipped here. If a path does not resolve under one object called first, the next with
        // that name is tried.
        if (found || !go.activeInHierarchy() || go.IsDestroying() || go.name != first) return;
        if (rest.empty() && first.size() == nameOrPath.size()) {
            found = &go;
        } else if (Transform* t = go.transform().Find(rest)) {
            if (t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
    });
    return found;
}

}  // namespace bb
