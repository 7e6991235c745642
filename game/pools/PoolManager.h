#pragma once
// The scene's pools: one Pool per template (found by the template's identity), hand-out and return
// of copies, and returns delayed by game time. One manager per scene, reachable through Instance().
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "game/pools/DataPool.h"
#include "game/pools/Pool.h"

namespace game {

// A pending delayed return.
struct DeSpamDelay {
    bb::Ref<bb::GameObject> obj;
    float duration = 0;         // seconds of game time to wait
    float currentDuration = 0;  // seconds waited so far
    bool surpassWarning = false;
    bool fired = false;  // obj was returned; the entry goes at the end of the pass
};

class PoolManager : public bb::Component {
    BB_COMPONENT(PoolManager)
public:
    static void Reflect(bb::TypeBuilder<PoolManager>& t) { t.Base<bb::Component>(); }

    // The live manager, or nullptr when there is none or its object was destroyed.
    static PoolManager* Instance();
    // The live manager, made on an object of the active scene when there is none.
    static PoolManager& Current();

    bb::GameObject* Spawn(const bb::Template* tmpl, bb::Vec3 position, bb::Transform* parent = nullptr,
                          bool isActive = true);
    template <class T>
    DataPool<T> SpawnSpecial(const bb::Template* tmpl, bb::Vec3 position, bb::Transform* parent = nullptr,
                             bool isActive = true) {
        DataPool<T> data;
        if (bb::GameObject* copy = SpawnCopy(tmpl, position, parent, isActive)) {
            data.Go = copy;
            data.MainScript = copy->GetComponent<T>();
        }
        return data;
    }
    // Returns a handed-out copy to its pool; an absent or inactive object is ignored and an object
    // no pool handed out is destroyed.
    void Kill(bb::GameObject* obj, bool surpassWarning = false);
    // Kill after `time` seconds of game time.
    void KillDelay(bb::GameObject* obj, float time, bool surpassWarning = false);
    // Kill's rule for objects when there is no manager: nothing can hold them, so they go.
    static void KillUnpooled(bb::GameObject* obj);

    // The pool of a template, or nullptr before its first spawn.
    const Pool* FindPool(const bb::Template* tmpl) const;
    const std::vector<std::unique_ptr<Pool>>& Pools() const { return currentPools; }
    const std::vector<DeSpamDelay>& DeSpamDelays() const { return deSpamDelays; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bb::GameObject* SpawnCopy(const bb::Template* tmpl, bb::Vec3 position, bb::Transform* parent,
                              bool isActive);
    Pool& PoolFor(const bb::Template* tmpl);
    static bool Ignored(const bb::GameObject* obj);

    static inline bb::Ref<PoolManager> instance_;
    std::vector<std::unique_ptr<Pool>> currentPools;  // in creation order
    std::unordered_map<const bb::Template*, Pool*> poolByTemplate_;
    std::vector<DeSpamDelay> deSpamDelays;
};

}  // namespace game
