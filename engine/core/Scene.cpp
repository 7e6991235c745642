/*
 * Owns the scene's objects in an unordered list and stores each one's index in the object, so
 * releasing one needs no search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace bb {

Scene::~Scene() { DestroyAll(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    // The object must belong to this scene: the index is used unchecked.
    size_t i = object->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    // The last object fills the gap, so its stored index must follow.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    owned->scene_ = nullptr;
    return owned;
}

void Scene::DestroyAll() {
    // Starts again from the back each time, as destroying a root may remove several entries; the
    // loop ends only because DestroyNow takes them off the list.
    while (!objects_.empty()) {
        GameObject* root = objects_.back()->transform().root()->gameObject();
        root->DestroyNow();
    }
}

}  // namespace bb
