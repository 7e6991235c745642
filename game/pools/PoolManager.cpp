#include "game/pools/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

PoolManager* PoolManager::Instance() {
    PoolManager* m = instance_.Get();
    return m && !m->IsDestroying() ? m : nullptr;
}

PoolManager& PoolManager::Current() {
    if (PoolManager* m = Instance()) return *m;
    // Scenes without their own manager (menus) still spawn through the pools.
    // The new object is active, so Awake makes the manager the Instance.
    return *bb::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
}

void PoolManager::Awake() {
    PoolManager* current = Instance();
    if (current && current != this) {
        bb::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void PoolManager::OnDestroy() {
    if (instance_ == this) instance_.Reset();
}

bb::GameObject* PoolManager::Spawn(const bb::Template* tmpl, bb::Vec3 position, bb::Transform* parent,
                                   bool isActive) {
    return SpawnCopy(tmpl, position, parent, isActive);
}

bb::GameObject* PoolManager::SpawnCopy(const bb::Template* tmpl, bb::Vec3 position, bb::Transform* parent,
                                       bool isActive) {
    if (!tmpl) {
        bb::LogError("PoolManager: cannot spawn an absent template");
        return nullptr;
    }
    if (!Instance()) instance_ = this;
    return PoolFor(tmpl).Spawn(position, parent, isActive);
}

Pool& PoolManager::PoolFor(const bb::Template* tmpl) {
    if (auto it = poolByTemplate_.find(tmpl); it != poolByTemplate_.end()) return *it->second;
    bb::GameObject* holder = bb::GameObject::Create(tmpl->tree().value("name", tmpl->name()), &transform());
    currentPools.push_back(std::make_unique<Pool>(tmpl, holder, 0));
    Pool& pool = *currentPools.back();
    poolByTemplate_[tmpl] = &pool;
    pool.InitPool();
    return pool;
}

const Pool* PoolManager::FindPool(const bb::Template* tmpl) const {
    auto it = poolByTemplate_.find(tmpl);
    return it == poolByTemplate_.end() ? nullptr : it->second;
}

bool PoolManager::Ignored(const bb::GameObject* obj) {
    // A copy destroyed (or about to be, with its scene) counts as absent.
    return !obj || obj->IsDestroying() || !obj->activeSelf();
}

void PoolManager::Kill(bb::GameObject* obj, bool /*surpassWarning*/) {
    if (Ignored(obj)) return;
    for (auto& pool : currentPools) {
        if (pool->Holds(obj)) {
            pool->Kill(obj);
            return;
        }
    }
    bb::Destroy(obj);
}

void PoolManager::KillUnpooled(bb::GameObject* obj) {
    if (!Ignored(obj)) bb::Destroy(obj);
}

void PoolManager::KillDelay(bb::GameObject* obj, float time, bool surpassWarning) {
    deSpamDelays.push_back({.obj = obj, .duration = time, .surpassWarning = surpassWarning});
}

void PoolManager::Update() {
    const float dt = bb::Time::deltaTime();
    // Entries added while returning copies wait for the next frame. Indexing, not references: Kill
    // may run handlers that add entries and move the list.
    const size_t pending = deSpamDelays.size();
    for (size_t i = 0; i < pending; ++i) {
        deSpamDelays[i].currentDuration += dt;
        if (deSpamDelays[i].currentDuration >= deSpamDelays[i].duration) {
            deSpamDelays[i].fired = true;
            Kill(deSpamDelays[i].obj.Get(), deSpamDelays[i].surpassWarning);
        }
    }
    // Every entry whose time was up goes, also one that reached its time exactly: left in the list
    // it would return the copy a second time, possibly in a later use.
    std::erase_if(deSpamDelays, [](const DeSpamDelay& d) { return d.fired; });
}

}  // namespace game
