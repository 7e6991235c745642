/*
 * Drives OnActive from two sources: the controller's per-frame event, subscribed between OnEnable
 * and OnDisable, and Update while selfActive is set.
 */
#include "game/machines/MachineBase.h"

namespace game {

void MachineBase::Reflect(bb::TypeBuilder<MachineBase>& t) {
    t.Field("controller", &MachineBase::controller)
        .Field("selfActive", &MachineBase::selfActive)
        .Method("OnActive", &MachineBase::OnActive)
        .Method("StartActive", &MachineBase::StartActive)
        .Method("EndActive", &MachineBase::EndActive)
        .Method("SelfActive", &MachineBase::SelfActive);
}

void MachineBase::SelfActive() {
    // Set before StartActive, so a StartActive that calls the base EndActive leaves the flag off.
    selfActive = true;
    StartActive();
}

void MachineBase::Awake() {
    if (!controller) controller = gameObject()->GetComponent<MachineController>();
}

void MachineBase::OnEnable() {
    if (!controller) controller = gameObject()->GetComponent<MachineController>();
    MachineController* c = controller.Get();
    // A nonzero subscription_ means already subscribed; a second listener would run OnActive twice
    // a frame.
    if (!c || subscription_) return;
    bb::Ref<MachineBase> self(this);
    subscription_ = c->OnUpdateActive.AddListener([self] {
        if (MachineBase* b = self.Get()) b->OnActive();
    });
}

void MachineBase::OnDisable() {
    if (MachineController* c = controller.Get(); c && subscription_) c->OnUpdateActive.RemoveListener(subscription_);
    // Back to 0, so the next OnEnable can subscribe again.
    subscription_ = 0;
}

void MachineBase::Update() {
    if (selfActive) OnActive();
}

}  // namespace game
