/*
 * Enters the hub in the registry on Awake and takes it out on destruction; without a registry
 * either step is skipped.
 */
#include "game/figures/ListeningEvent.h"

#include "engine/core/GameObject.h"
#include "game/figures/UnitRegistry.h"

namespace game {

void ListeningEvent::Reflect(bb::TypeBuilder<ListeningEvent>& t) {
    t.Base<bb::Component>();
    t.Field("OnDestroy", &ListeningEvent::OnDestroy);
    t.Field("OnBreakJoint", &ListeningEvent::OnBreakJoint);
}

void ListeningEvent::Awake() {
    // Kept so the destructor removes the entry under the same key.
    registeredId_ = gameObject()->GetInstanceID();
    if (UnitRegistry* registry = UnitRegistry::Instance()) registry->AddListeningEvent(registeredId_, this);
}

ListeningEvent::~ListeningEvent() {
    // Still zero if Awake never ran, so there is no entry to withdraw.
    if (registeredId_ == 0) return;
    if (UnitRegistry* registry = UnitRegistry::Instance())
        registry->RemoveListeningEvent(registeredId_, this);
}

}  // namespace game
