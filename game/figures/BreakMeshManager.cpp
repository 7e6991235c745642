/*
 * Keeps one shared reference to the live manager: Awake claims it when it is empty or its holder
 * is being destroyed, and Start settles the case of two copies.
 */
#include "game/figures/BreakMeshManager.h"

namespace game {

namespace {
bb::Ref<BreakMeshManager>& TheInstance() {
    static bb::Ref<BreakMeshManager> instance;
    return instance;
}
}  // namespace

BreakMeshManager* BreakMeshManager::Instance() {
    return TheInstance().Get();
}

void BreakMeshManager::Reflect(bb::TypeBuilder<BreakMeshManager>& t) {
    t.Base<bb::Component>();
}

void BreakMeshManager::Awake() {
    BreakMeshManager* current = Instance();
    if (!current || current->IsDestroying()) TheInstance() = this;
}

void BreakMeshManager::Start() {
    BreakMeshManager* current = Instance();
    if (current && current != this && !current->IsDestroying()) {
        bb::Destroy(this);  // only the component: the object may carry other things
        return;
    }
    TheInstance() = this;
}

void BreakMeshManager::OnDestroy() {
    // A duplicate that removed itself in Start must not clear the reference to the live holder.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

}  // namespace game
