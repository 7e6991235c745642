/*
 * Keeps things running while they lie in a trigger. The enter and exit callbacks maintain the set
 * of colliders inside; FixedUpdate maps each to its top object and treats that as an item, a
 * machine or a vehicle, in this order. Without a MachineRegistry a step does nothing, but the set
 * is still maintained. Two hit effects for figures follow.
 */
#include "game/machines/Overclocked.h"

#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/machines/MachineController.h"
#include "game/machines/MachineRegistry.h"
#include "game/vehicles/DrivingController.h"

namespace game {

namespace {
constexpr const char* kGroupBuilderTag = "GroupBuilder";
}

void Overclocked::Reflect(bb::TypeBuilder<Overclocked>& t) { t.Field("IsImpactLayer", &Overclocked::IsImpactLayer); }

void Overclocked::OnTriggerEnter2D(bb::Collider2D& other) {
    if (bb::Physics2D::Contains(IsImpactLayer, other.gameObject()->layer)) inside_[other.GetInstanceID()] = &other;
}

void Overclocked::OnTriggerExit2D(bb::Collider2D& other) { inside_.erase(other.GetInstanceID()); }

// The highest parent below any building group.
bb::GameObject* Overclocked::TopOf(bb::Collider2D& collider) {
    const int id = collider.GetInstanceID();
    if (auto it = tops_.find(id); it != tops_.end() && it->second) return it->second.Get();
    // Climbs until the parent is missing or is a building group, so blocks of one group are
    // handled separately: for group > root > arm > collider the result is root.
    bb::Transform* top = &collider.transform();
    while (top->parent() && !top->parent()->gameObject()->CompareTag(kGroupBuilderTag)) top = top->parent();
    tops_[id] = top->gameObject();
    return top->gameObject();
}

// The vehicle whose root is `top` (a registered vehicle or a machine on wheels).
DrivingController* Overclocked::VehicleOf(bb::GameObject& top) {
    const int id = top.GetInstanceID();
    if (auto f = vehicles_.find(id); f != vehicles_.end() && f->second) return f->second.Get();
    DrivingController* driving = top.GetComponent<DrivingController>();
    // Misses are not cached here; FixedUpdate notes them in plain_.
    if (driving) vehicles_[id] = driving;
    return driving;
}

void Overclocked::FixedUpdate() {
    MachineRegistry* registry = MachineRegistry::Instance();
    if (!registry) return;
    std::unordered_set<int> seen;  // one turn per object and step, however many colliders it has inside
    for (auto it = inside_.begin(); it != inside_.end();) {
        bb::Collider2D* c = it->second.Get();
        if (!c || !c->isActiveAndEnabled()) {
            // erase returns the next iterator. The other path advances it at once, so the later
            // continue statements can't stall the loop.
            it = inside_.erase(it);
            continue;
        }
        ++it;
        bb::GameObject* top = TopOf(*c);
        const int id = top->GetInstanceID();
        // A car with 3 colliders inside gets one turn per step, not three.
        if (!seen.insert(id).second || plain_.contains(id)) continue;
        ItemController* item = nullptr;
        if (auto f = items_.find(id); f != items_.end()) item = f->second.Get();
        if (!item) {
            item = registry->FreeItem(id);
            if (item) items_[id] = item;
        }
        if (item) {
            // An item in use is left alone but still ends the turn, so it is not tried as a
            // machine.
            if (!item->IsUsed())
                if (ActivityItem* activity = top->GetComponent<ActivityItem>()) activity->HoldShoot();
            continue;
        }
        MachineController* machine = nullptr;
        if (auto f = machines_.find(id); f != machines_.end()) machine = f->second.Get();
        if (!machine) {
            machine = registry->GetMachine(id);
            if (machine) machines_[id] = machine;
        }
        if (machine) {
            // ForceActive, not the toggle. With isHoldActive off the flag stays false, so such a
            // machine gets an OnActive pulse every physics step.
            if (!machine->isActive) machine->ForceActive();
            continue;
        }
        if (DrivingController* vehicle = VehicleOf(*top)) {
            if (!vehicle->IsActive) vehicle->SetActive(true);
            continue;
        }
        // Neither item, machine nor vehicle: later steps skip the three lookups for this top.
        plain_.insert(id);
    }
}

void Gravity::Reflect(bb::TypeBuilder<Gravity>& t) { t.Method("Use", &Gravity::Use); }

void Gravity::Use(BodyParts* bodyPart) {
    // The hit part leads to its figure, so the effect reaches all its parts, not just the one hit.
    Unit* unit = bodyPart ? bodyPart->MainBody() : nullptr;
    if (!unit) return;
    for (const auto& ref : unit->BodyParts())
        if (BodyParts* p = ref.Get()) p->SetGravity(0);
}

void Resize::Reflect(bb::TypeBuilder<Resize>& t) {
    t.Field("reSize", &Resize::reSize).Field("multiple", &Resize::multiple).Method("Use", &Resize::Use);
}

void Resize::Use(BodyParts* bodyPart) {
    Unit* unit = bodyPart ? bodyPart->MainBody() : nullptr;
    // Zero would divide by zero when shrinking and flatten the figure when growing.
    if (!unit || reSize == 0) return;
    // With reSize 1.25 the factor is 1.25 or 0.8. Hits compound: two growing hits give 1.5625, and
    // a shrinking hit undoes a growing one.
    const float f = multiple ? reSize : 1 / reSize;
    unit->transform().SetLocalScale(unit->transform().localScale() * f);
}

}  // namespace game
