/*
 * Requests here act on one of three things: the controller for engine and drive, the target
 * transform for size and mirroring, or a rigid body for freezing and weight. Controller and
 * MainTarget look up the first two anew on each call and fall back to the component's own object,
 * so nothing is cached. The body comes from the caller in FreezeCurItem and from the registry in
 * SetWeightless.
 */
#include "game/vehicles/ActivityDriving.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/VehicleRegistry.h"

namespace game {

void ActivityDriving::Reflect(bb::TypeBuilder<ActivityDriving>& t) {
    t.Field("IsActiveAvlid", &ActivityDriving::IsActiveAvlid)
        .Field("drivingController", &ActivityDriving::drivingController)
        .Field("mainTarget", &ActivityDriving::mainTarget)
        .Field("childs", &ActivityDriving::childs)
        .Field("DirectionActive", &ActivityDriving::DirectionActive)
        .Method("ActiveDriving", &ActivityDriving::ActiveDriving)
        .Method("SetActive", &ActivityDriving::SetActive)
        .Method("SetWeightless", &ActivityDriving::SetWeightless)
        .Method("Flip", &ActivityDriving::Flip);
}

DrivingController* ActivityDriving::Controller() const {
    if (DrivingController* c = drivingController.Get()) return c;
    return gameObject()->GetComponent<DrivingController>();
}

bb::Transform* ActivityDriving::MainTarget() const {
    if (bb::Transform* t = mainTarget.Get()) return t;
    return &const_cast<ActivityDriving*>(this)->transform();
}

// The toggle relies on MoveHorizontal to update IsMoving: with DirectionActive 1, the first call
// sends 1 and sets the flag, the next sends 0 and clears it.
void ActivityDriving::ActiveDriving() {
    DrivingController* c = Controller();
    if (!c) return;
    c->MoveHorizontal(c->IsMoving ? 0.0f : static_cast<float>(DirectionActive));
}

void ActivityDriving::SetActive() {
    if (DrivingController* c = Controller()) c->SetActive(!c->IsActive);
}

// A body with only some constraints counts as not all frozen and gets FreezeAll; the next call
// then clears them all, including the ones it had before.
void ActivityDriving::FreezeCurItem(bb::Rigidbody2D* body) {
    if (!body) return;
    body->SetConstraints(body->IsAllFrozen() ? bb::RigidbodyConstraints2D::None
                                             : bb::RigidbodyConstraints2D::FreezeAll);
}

void ActivityDriving::SetWeightless(float ratio) {
    VehicleRegistry* registry = VehicleRegistry::Instance();
    bb::GameObject* touched = registry ? registry->LastTouched() : nullptr;
    if (bb::Rigidbody2D* body = touched ? touched->GetComponent<bb::Rigidbody2D>() : nullptr)
        body->SetMass(ratio);
}

void ActivityDriving::Resize(float x, float y) {
    // Depth keeps its scale: a flat zero would leave nothing to turn the rotor about.
    bb::Transform* target = MainTarget();
    target->SetLocalScale({x, y, target->localScale().z});
}

// Negating the current x keeps the size, so a second call restores the first picture: 1.5 becomes
// -1.5, then 1.5 again.
void ActivityDriving::Flip() {
    bb::Transform* target = MainTarget();
    const bb::Vec3 s = target->localScale();
    target->SetLocalScale({-s.x, s.y, s.z});
}

// Only the list entry goes; the object itself is left alone. Duplicates of the same transform all
// go at once, and empty entries stay because t is never null.
void ActivityDriving::RemoveInChilden(bb::GameObject* object) {
    if (!object) return;
    bb::Transform* t = &object->transform();
    std::erase_if(childs, [t](const bb::Ref<bb::Transform>& c) { return c.Get() == t; });
}

}  // namespace game
