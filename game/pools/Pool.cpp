/*
 * Moves copies of a template between an idle stack and a list of handed-out ones. Spawn takes from
 * the stack or makes a copy, places it and then raises the spawn event; Kill reverses this.
 * Receivers on the copy hear each step through RaiseEvent.
 */
#include "game/pools/Pool.h"

#include <algorithm>
#include <string>

#include "game/pools/IPoolObject.h"

namespace game {

namespace {

// The template root's Euler angles: "rotation" is either the z angle or [x, y, z].
bb::Vec3 TemplateRotation(const bb::Template* tmpl) {
    if (!tmpl || !tmpl->tree().contains("rotation")) return {};
    const bb::Json& r = tmpl->tree()["rotation"];
    // A plain 90 becomes (0, 0, 90); anything but a number or three numbers counts as no rotation.
    if (r.is_number()) return {0, 0, r.get<float>()};
    if (r.is_array() && r.size() == 3 && r[0].is_number() && r[1].is_number() && r[2].is_number())
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()};
    return {};
}

}  // namespace

Pool::Pool(const bb::Template* tmpl, bb::GameObject* holder, int initialPoolsize)
    : template_(tmpl),
      initialPoolsize_(initialPoolsize),
      templateRotation_(TemplateRotation(tmpl)),
      holder_(holder) {}

void Pool::InitPool() {
    if (!template_) return;
    // Each call adds another full batch, and these copies do not raise count_.
    for (int i = 0; i < initialPoolsize_; ++i) {
        bb::GameObject* copy = bb::Instantiate(*template_);
        RaiseEvent(*copy, PoolEvent::Create);  // every copy hears its creation once
        ParkUnderHolder(*copy);
        // Raised before deactivation, because RaiseEvent passes over inactive descendants.
        RaiseEvent(*copy, PoolEvent::Despawn);
        copy->SetActive(false);
        pooledInstances_.emplace_back(copy);
    }
}

bb::GameObject* Pool::MakeCopy() {
    bb::GameObject* copy = bb::Instantiate(*template_);
    // Copies made on demand are numbered from 0, so a copy named Drone becomes Drone0, the next
    // Drone1.
    copy->name += std::to_string(count_);
    ++count_;
    RaiseEvent(*copy, PoolEvent::Create);
    return copy;
}

bb::GameObject* Pool::PopIdle() {
    // Copies destroyed behind the pool's back (with a scene, or directly) are skipped.
    while (!pooledInstances_.empty()) {
        bb::GameObject* copy = pooledInstances_.back().Get();
        pooledInstances_.pop_back();
        if (copy && !copy->IsDestroying()) return copy;
    }
    return nullptr;
}

bb::GameObject* Pool::Spawn(bb::Vec3 position, bb::Transform* parent, bool isActive, bb::Vec3 rotation,
                            bb::Vec3 scale) {
    if (!template_) return nullptr;
    bb::GameObject* copy = PopIdle();
    if (!copy) copy = MakeCopy();

    bb::Transform& t = copy->transform();
    t.SetParent(parent, false);
    t.SetPosition(position);
    // With a template at z 90, a zero rotation gives 90 and (0, 0, 45) gives 45. A zero angle
    // therefore cannot be requested for a rotated template.
    bb::Vec3 euler = rotation == bb::Vec3{} ? templateRotation_ : rotation;
    t.SetLocalEulerAngles({euler.x, euler.y, t.localEulerAngles().z});
    t.SetRotation(euler.z);
    t.SetLocalScale(scale.Length() > 0 ? scale : bb::Vec3{1, 1, 1});
    if (copy->activeSelf() != isActive) copy->SetActive(isActive);

    // References to destroyed copies are dropped here, so the list does not grow with them.
    std::erase_if(activeInstances_, [](const bb::Ref<bb::GameObject>& r) { return !r; });
    activeInstances_.emplace_back(copy);
    RaiseEvent(*copy, PoolEvent::Spawn);
    return copy;
}

bool Pool::Holds(const bb::GameObject* obj) const {
    // A reference to a destroyed copy also reads as null, so a null obj could otherwise match one.
    if (!obj) return false;
    return std::any_of(activeInstances_.begin(), activeInstances_.end(),
                       [obj](const bb::Ref<bb::GameObject>& r) { return r.Get() == obj; });
}

void Pool::Kill(bb::GameObject* obj) {
    // A second Kill of the same copy stops here, since the first took it off the active list; this
    // keeps it from being stacked twice.
    if (!Holds(obj)) return;
    // Receivers hear this while the copy is still active and under its old parent.
    RaiseEvent(*obj, PoolEvent::Despawn);
    ParkUnderHolder(*obj);
    pooledInstances_.emplace_back(obj);
    std::erase_if(activeInstances_, [obj](const bb::Ref<bb::GameObject>& r) { return r.Get() == obj; });
    // Deactivated last, when both lists are already up to date for any code that this triggers.
    obj->SetActive(false);
}

void Pool::ParkUnderHolder(bb::GameObject& copy) {
    bb::Transform& t = copy.transform();
    bb::GameObject* holder = Holder();
    // Without a holder the copy is parked with no parent.
    t.SetParent(holder ? &holder->transform() : nullptr, false);
    t.SetLocalPosition({});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({});
}

void Pool::RaiseEvent(bb::GameObject& copy, PoolEvent event) {
    // Collected first: a receiver may reshape the tree while it handles the event.
    for (IPoolObject* receiver : copy.GetComponentsInChildren<IPoolObject>(false)) {
        switch (event) {
            case PoolEvent::Spawn:
                receiver->OnSpawn();
                break;
            case PoolEvent::Despawn:
                receiver->OnDespawn();
                break;
            case PoolEvent::Create:
                receiver->OnCreated();
                break;
        }
    }
}

}  // namespace game
