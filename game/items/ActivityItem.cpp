/*
 * Item use is recorded as flags and carried out in Update: ActiveItem and HoldShoot set isActive
 * or isForceActive, and the next Update calls OnActive, which passes this component to
 * ItemController to raise the item's events. Aiming runs beside this: StartLookAt pins the body
 * and sets isAimming, and Update then turns the item before it handles that frame's use. Freeze,
 * WeightLess, Resize and Flip bypass the flags and act at once.
 */
#include "game/items/ActivityItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Unit.h"
#include "game/items/ItemController.h"
#include "game/items/ItemRegistry.h"

namespace game {

void ActivityItem::Reflect(bb::TypeBuilder<ActivityItem>& t) {
    t.Base<bb::Component>();
    t.Field("itemController", &ActivityItem::itemController);
    t.Field("aimJoint", &ActivityItem::aimJoint);
    t.Field("IsAutoAtkUIValued", &ActivityItem::IsAutoAtkUIValued);
    t.Field("MaxWeight", &ActivityItem::MaxWeight);
    t.Field("RangeLookAt", &ActivityItem::RangeLookAt);
    t.Field("DirectionPoint", &ActivityItem::DirectionPoint);
    t.Field("RateReload", &ActivityItem::RateReload);
    t.Field("currentReload", &ActivityItem::currentReload);
    t.Field("isAimming", &ActivityItem::isAimming);
    t.Field("isActive", &ActivityItem::isActive);
    t.Field("isForceActive", &ActivityItem::isForceActive);
    t.Field("DestroyInActivedNoUser", &ActivityItem::DestroyInActivedNoUser);
    t.Method("HoldShoot", &ActivityItem::HoldShoot);
    t.Method("UnActive", &ActivityItem::UnActive);
    t.Method("StartLookAt", &ActivityItem::StartLookAt);
    t.Method("Freeze", &ActivityItem::Freeze);
    t.Method("WeightLess", &ActivityItem::WeightLess);
    t.Method("Resize", &ActivityItem::Resize);
    t.Method("Flip", &ActivityItem::Flip);
}

void ActivityItem::Awake() {
    if (!itemController) itemController = GetComponent<ItemController>();
}

ItemController* ActivityItem::Item() {
    return itemController.Get();
}

// Not normalised: for an item at (2, 1) with its marker at (5, 1), x and y come out as (3, 0), so
// the length is the marker's distance.
bb::Vec3 ActivityItem::DirectionVector() const {
    if (!DirectionPoint) return {};
    return DirectionPoint->position() - transform().position();
}

// A single use only sets the pending flag, and avt false withdraws it. Continuous use raises
// UnActiveShootEvent on the change from true to false, so repeated false calls stay silent.
void ActivityItem::ActiveItem(bool avt, bool isOne) {
    if (isOne) {
        isForceActive = avt;
        return;
    }
    const bool wasActive = isActive;
    isActive = avt;
    if (wasActive && !avt)
        if (ItemController* item = Item()) item->UnActiveShootEvent.Invoke();
}

// Meant to be called once per frame while held. With RateReload 0.3 and frames of 0.125 s, three
// calls bring currentReload to 0.375, and the fourth queues a shot and restarts from 0; the first
// shot waits just as long.
void ActivityItem::HoldShoot() {
    HoldActive();
    if (currentReload > RateReload) {
        isForceActive = true;
        currentReload = 0;
    } else {
        currentReload += bb::Time::deltaTime();
    }
}

// Leaves isForceActive alone, so a single use already pending still fires in the next Update.
void ActivityItem::UnActive() {
    isAimming = false;
    isActive = false;
}

void ActivityItem::OnActive() {
    if (ItemController* item = Item()) item->OnActiveItem(this);
}

void ActivityItem::HoldActive() {
    if (ItemController* item = Item()) item->OnHoldActiveItem(this);
}

void ActivityItem::StartLookAt(bool start) {
    ItemController* item = Item();
    bb::Rigidbody2D* rb = item ? item->Rg.Get() : nullptr;
    if (rb) {
        if (start) {
            rb->SetFreezeRotation(true);
            // A repeated start keeps the existing joint and its first target, so the pin does not
            // move and joints do not pile up.
            if (!aimJoint) {
                auto* joint = gameObject()->AddComponent<bb::TargetJoint2D>();
                joint->SetAutoConfigureTarget(false);
                joint->SetMaxForce(10000000);
                joint->SetTarget(transform().position().xy());
                aimJoint = joint;
            }
        } else {
            rb->SetFreezeRotation(false);
            if (bb::TargetJoint2D* joint = aimJoint.Get()) {
                joint->SetEnabled(false);
                bb::Destroy(joint);
            }
            aimJoint.Reset();
        }
    }
    // Set even when there is no body to pin, so LookAtTarget still turns such an item.
    isAimming = start;
}

void ActivityItem::LookAtTarget() {
    ItemRegistry* registry = ItemRegistry::Instance();
    if (!registry) return;
    float dis = 0;
    Unit* target = registry->GetNearestEnemy(transform().position().xy(), dis, true);
    if (!target || !(dis < RangeLookAt)) return;
    const bb::Vec2 d = target->PosMain() - transform().position().xy();
    // Degrees from the x axis: a target offset of (1, 1) gives 45 and (0, -2) gives -90.
    transform().SetRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
}

void ActivityItem::Freeze() {
    ItemController* item = Item();
    bb::Rigidbody2D* rb = item ? item->Rg.Get() : nullptr;
    if (!rb) return;
    if (!rb->IsAllFrozen()) {
        rb->SetConstraints(bb::RigidbodyConstraints2D::FreezeAll);
    } else {
        rb->SetConstraints(bb::RigidbodyConstraints2D::None);
        rb->AddForce({0, -1});
    }
}

// Here ratio is the new mass itself, not a factor: 5 gives every listed body mass 5. It is stored
// in Weight too, which Create applies again.
void ActivityItem::WeightLess(float ratio) {
    ItemController* item = Item();
    if (!item) return;
    item->SetWeightless(ratio);
    item->Weight = ratio;
}

void ActivityItem::Resize(float x, float y) {
    transform().SetLocalScale({x, y, 0});
}

void ActivityItem::Flip() {
    const bb::Vec3 s = transform().localScale();
    transform().SetLocalScale({-s.x, s.y, s.z});
}

// Runs after the action has been raised, so a free item completes its use before it is switched
// off.
void ActivityItem::SwitchOffWhenFree() {
    ItemController* item = Item();
    if (DestroyInActivedNoUser && item && !item->IsUsed()) gameObject()->SetActive(false);
}

void ActivityItem::Update() {
    if (isAimming) LookAtTarget();
    if (isActive) {
        OnActive();
        SwitchOffWhenFree();
    }
    // Independent of isActive: with both flags set the action fires twice in this frame. The flag
    // is cleared after the handlers, so a single use they request meanwhile merges into this one.
    if (isForceActive) {
        OnActive();
        SwitchOffWhenFree();
        if (ItemController* item = Item()) item->UnActiveShootEvent.Invoke();
        isForceActive = false;
    }
}

void BombTargetActivity::OnActive() {
    if (ItemController* item = Item()) item->OnActiveItem(this);
}

}  // namespace game
