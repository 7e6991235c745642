#pragma once
// A loaded scene owns its game objects (roots and descendants).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bb {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();  // destroys every object still owned, running their OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // Height below which whatever falls is removed (set by a map; none by default).
    std::optional<float> killDepth;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void DestroyAll();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace bb
