/*
 * Swaps pairs of objects to show one of two looks, and passes power on to machines around a point.
 * Door and CathodeLight keep no state flag of their own: which object is active is the state, and
 * both change it through Show. PowerBase waits in a coroutine begun by Start, then raises its
 * event, and PowerNearby does the search when called.
 */
#include "game/machines/Switches.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "game/machines/MachineController.h"

namespace game {

namespace {
// Either object may be missing; the other is still switched.
void Show(const bb::Ref<bb::GameObject>& on, const bb::Ref<bb::GameObject>& off) {
    if (bb::GameObject* a = on.Get()) a->SetActive(true);
    if (bb::GameObject* b = off.Get()) b->SetActive(false);
}
}  // namespace

void Door::Reflect(bb::TypeBuilder<Door>& t) {
    t.Field("Active", &Door::Active)
        .Field("UnActive", &Door::UnActive)
        .Field("DetechMask", &Door::DetechMask)
        .Field("Collider", &Door::Collider)
        .Method("StartActive", &Door::StartActive)
        .Method("EndActive", &Door::EndActive);
}

void Door::StartActive() { Show(Active, UnActive); }
void Door::EndActive() { Show(UnActive, Active); }

void Door::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* open = Active.Get();
    // Active is the open look, so a door already closed ignores the contact.
    if (!open || !open->activeSelf() || !collision.collider) return;
    if (bb::Physics2D::Contains(DetechMask, collision.collider->gameObject()->layer)) EndActive();
}

void CathodeLight::Reflect(bb::TypeBuilder<CathodeLight>& t) {
    t.Field("Active", &CathodeLight::Active)
        .Field("UnActive", &CathodeLight::UnActive)
        .Method("StartActive", &CathodeLight::StartActive)
        .Method("EndActive", &CathodeLight::EndActive);
}

void CathodeLight::StartActive() { Show(Active, UnActive); }
void CathodeLight::EndActive() { Show(UnActive, Active); }

void PowerBase::Reflect(bb::TypeBuilder<PowerBase>& t) {
    t.Field("Delay", &PowerBase::Delay)
        .Field("OnActive", &PowerBase::OnActive)
        .Field("Radius", &PowerBase::Radius)
        .Method("PowerNearby", &PowerBase::PowerNearby);
}

void PowerBase::Start() { StartCoroutine(PowerUp()); }

bb::Coroutine PowerBase::PowerUp() {
    co_await bb::WaitForSeconds{Delay};
    // Set before the event, so its handlers already see the source as fired.
    fired = true;
    OnActive.Invoke();
}

void PowerBase::PowerNearby() {
    std::vector<MachineController*> powered;
    for (bb::Collider2D* c : bb::Physics2D::OverlapCircleAll(transform().position().xy(), Radius, ~0)) {
        MachineController* machine = nullptr;
        // A collider may sit on a child object, so the search climbs from it through its parents
        // and stops at the first controller.
        for (bb::Transform* t = &c->transform(); t && !machine; t = t->parent())
            machine = t->gameObject()->GetComponent<MachineController>();
        if (!machine || machine->isActive) continue;
        // A machine with several colliders in the circle turns up once for each; the list keeps it
        // to one ForceActive call, whether or not isActive changes at once.
        if (std::find(powered.begin(), powered.end(), machine) != powered.end()) continue;
        powered.push_back(machine);
        machine->ForceActive();
    }
}

}  // namespace game
