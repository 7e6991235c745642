#pragma once
// Reusable copies of one template: idle copies wait inactive under the holder, handed-out copies are
// tracked so they can be taken back. Copies are never destroyed by the pool once made.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Pool {
public:
    enum class PoolEvent { Spawn = 0, Despawn = 1, Create = 2 };

    // The holder is where idle copies wait; the pool does not own it.
    explicit Pool(const bb::Template* tmpl, bb::GameObject* holder = nullptr, int initialPoolsize = 10);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const bb::Template* Template() const { return template_; }
    int Count() const { return count_; }
    int InitialPoolsize() const { return initialPoolsize_; }
    bb::GameObject* Holder() const { return holder_.Get(); }
    const std::vector<bb::Ref<bb::GameObject>>& PooledInstances() const { return pooledInstances_; }
    const std::vector<bb::Ref<bb::GameObject>>& ActiveInstances() const { return activeInstances_; }

    // Makes initialPoolsize idle copies in advance.
    void InitPool();
    // Hands out a copy at the world position under parent. A zero rotation means the template's
    // own; a zero scale means (1, 1, 1).
    bb::GameObject* Spawn(bb::Vec3 position, bb::Transform* parent = nullptr, bool isActive = true,
                          bb::Vec3 rotation = {}, bb::Vec3 scale = {});
    // True when obj is one of this pool's handed-out copies.
    bool Holds(const bb::GameObject* obj) const;
    // Takes a handed-out copy back; ignored for objects this pool did not hand out.
    void Kill(bb::GameObject* obj);

    // Delivers the event to every contract implementer on the copy and its active descendants.
    static void RaiseEvent(bb::GameObject& copy, PoolEvent event);

private:
    bb::GameObject* MakeCopy();
    bb::GameObject* PopIdle();
    void ParkUnderHolder(bb::GameObject& copy);

    const bb::Template* template_;
    int initialPoolsize_;
    bb::Vec3 templateRotation_;                             // Euler angles of the template's root
    std::vector<bb::Ref<bb::GameObject>> pooledInstances_;  // stack: last returned first out
    std::vector<bb::Ref<bb::GameObject>> activeInstances_;  // in hand-out order
    bb::Ref<bb::GameObject> holder_;
    int count_ = 0;
};

}  // namespace game
