/*
 * Awake gathers the colliders, fixed joints and bodies of the whole item into lists that the mass,
 * simulation and collision steps walk later, so it has to run before Create or OnPickup. OnPickup
 * seats the item in a hand and records the holder, FlipWithUser reseats it when the holder turns,
 * and DisPickup detaches it. Use requests are forwarded to the sibling ActivityItem, which comes
 * back through OnActiveItem and OnHoldActiveItem to raise the events.
 */
#include "game/items/ItemController.h"

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/util/Enums.h"
#include "game/figures/FigureResources.h"
#include "game/figures/Grabbing.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemRegistry.h"
#include "game/util/DateTimeText.h"
#include "game/util/Guid.h"

namespace game {

void ItemController::Reflect(bb::TypeBuilder<ItemController>& t) {
    t.Base<HandItem>();
    t.Field("id", &ItemController::id);
    t.Field("OriginSize", &ItemController::OriginSize);
    t.Field("model", &ItemController::model);
    t.Field("Rg", &ItemController::Rg);
    t.Field("body", &ItemController::body);
    t.Field("relativeBody", &ItemController::relativeBody);
    t.Field("user", &ItemController::user);
    t.Field("activity", &ItemController::activity);
    t.Field("codeName", &ItemController::codeName);
    t.Field("Dmg", &ItemController::Dmg);
    t.Field("Weight", &ItemController::Weight);
    t.Field("ParameterPhysic", &ItemController::ParameterPhysic);
    t.Field("ParameterRangeBreakBody", &ItemController::ParameterRangeBreakBody);
    t.Field("ParameterForceImpact", &ItemController::ParameterForceImpact);
    t.Field("TypeWeapon", &ItemController::TypeWeapon);
    t.Field("CanBreakMaterial", &ItemController::CanBreakMaterial);
    t.Field("PosSpam", &ItemController::PosSpam);
    t.Field("RotSpam", &ItemController::RotSpam);
    t.Field("angularR", &ItemController::angularR);
    t.Field("PosSpamL", &ItemController::PosSpamL);
    t.Field("RotSpamL", &ItemController::RotSpamL);
    t.Field("angularL", &ItemController::angularL);
    t.Field("OnActive", &ItemController::OnActive);
    t.Field("OnHoldActive", &ItemController::OnHoldActive);
    t.Field("UnActiveEvent", &ItemController::UnActiveEvent);
    t.Field("UnActiveShootEvent", &ItemController::UnActiveShootEvent);
    t.Method("DisPickup", &ItemController::DisPickup);
    t.Method("UnActive", &ItemController::UnActive);
    t.Method("SetWeightless", &ItemController::SetWeightless);
}

void ItemController::Awake() {
    // Clearing first keeps a repeated Awake from listing parts twice. Parts added afterwards are
    // not covered by the lists.
    colliders_.clear();
    fixedJoints_.clear();
    rigidbodies_.clear();
    for (bb::Collider2D* c : gameObject()->GetComponentsInChildren<bb::Collider2D>(true))
        colliders_.emplace_back(c);
    for (bb::FixedJoint2D* j : gameObject()->GetComponentsInChildren<bb::FixedJoint2D>(true))
        fixedJoints_.emplace_back(j);
    for (bb::Rigidbody2D* r : gameObject()->GetComponentsInChildren<bb::Rigidbody2D>(true))
        rigidbodies_.emplace_back(r);
    if (!Rg) Rg = GetComponent<bb::Rigidbody2D>();
}

void ItemController::OnCreated() {
    // Create, OnSpawn and OnDespawn leave id alone, so it stays with the pooled copy through
    // reuse.
    id = NewGuid() + UtcNowText();
}

void ItemController::OnDespawn() {
    // Back in its pool it is no longer in the world: worn clothes, spent bombs.
    if (ItemRegistry* registry = ItemRegistry::Instance()) registry->RemoveItem(this);
}

// A found component is cached; a failed search is repeated on the next call.
ActivityItem* ItemController::Activity() {
    if (!activity) activity = GetComponent<ActivityItem>();
    return activity.Get();
}

// The scale is recorded here, before later resizing, and the picture is kept when no sprite is
// found for the name. Clearing user makes a reused copy start out free.
void ItemController::Create(const std::string& name) {
    codeName = name;
    SetWeightless(Weight);
    const bb::Vec3 s = transform().localScale();
    OriginSize = {s.x, s.y};
    if (bb::SpriteRenderer* picture = model.Get())
        if (auto sprite = FindResourceSprite(name, TypeResourceSprite::NONE)) picture->sprite = sprite;
    gameObject()->name = name;
    user.Reset();
}

// Covers bodies and fixed joints only; the relativeBody joint is not in these lists.
void ItemController::SetSimulated(bool on) {
    for (const auto& r : rigidbodies_)
        if (bb::Rigidbody2D* body = r.Get()) body->SetSimulated(on);
    for (const auto& j : fixedJoints_)
        if (bb::FixedJoint2D* joint = j.Get()) joint->SetEnabled(on);
}

// Pairs every collider of the item with both colliders of every body part, so the held item does
// not push against its own holder. Two item colliders and ten complete parts make 40 pairs.
void ItemController::IgnoreHolder(Unit* unit) {
    if (!unit) return;
    for (const auto& ref : colliders_) {
        bb::Collider2D* own = ref.Get();
        if (!own) continue;
        for (const bb::Ref<BodyParts>& partRef : unit->BodyParts()) {
            BodyParts* part = partRef.Get();
            if (!part) continue;
            if (bb::Collider2D* poly = part->polygonCollider.Get()) bb::Physics2D::IgnoreCollision(own, poly);
            if (bb::Collider2D* bone = part->BoneCollider.Get()) bb::Physics2D::IgnoreCollision(own, bone);
        }
    }
}

// Without a hand nothing changes. A null unit is accepted: the grip faces right, user becomes
// empty and no collisions are ignored.
void ItemController::OnPickup(Unit* unit, Grabbing* grabbing) {
    if (!grabbing) return;
    // Aiming must end first, since its joint would go on pulling the item towards the place where
    // it was pinned.
    if (ActivityItem* a = Activity()) a->StartLookAt(false);
    Hand = &grabbing->transform();
    // The object stays inactive and its bodies unsimulated while it is reparented and seated, so
    // physics does not act on a half-finished grip. It is activated again only as the last step.
    gameObject()->SetActive(false);
    SetSimulated(false);
    // Always taken in its unmirrored form.
    bb::Vec3 s = transform().localScale();
    if (s.x < 0) transform().SetLocalScale({-s.x, s.y, s.z});
    transform().SetParent(&grabbing->transform(), true);
    transform().SetLocalRotation(0);
    grabbing->HoldingItem(gameObject());
    SetToArmWithJoint(unit ? unit->xDirView() : 1);
    user = unit;
    SetSimulated(true);
    IgnoreHolder(unit);
    gameObject()->SetActive(true);
}

// Any direction not above 0, including 0 itself, selects the left grip.
void ItemController::SetToArmWithJoint(float direction) {
    bb::RelativeJoint2D* joint = relativeBody.Get();
    if (!joint) return;
    bb::Transform& seat = joint->transform();
    const bb::Vec3 s = seat.localScale();
    // Working from the absolute value makes repeated calls harmless: a scale of -0.8 becomes 0.8
    // facing right and stays -0.8 facing left.
    const float x = std::fabs(s.x);
    if (direction > 0) {
        seat.SetLocalScale({x, s.y, s.z});
        joint->SetLinearOffset({PosSpam.x, PosSpam.y});
        joint->SetAngularOffset(angularR);
    } else {
        seat.SetLocalScale({-x, s.y, s.z});
        joint->SetLinearOffset({PosSpamL.x, PosSpamL.y});
        joint->SetAngularOffset(angularL);
    }
}

// Places the weapon by its transform instead of through the joint, so it takes the angles from
// RotSpam or RotSpamL, not angularR or angularL. The root is centred even when body is empty.
void ItemController::SetToArm(float direction) {
    transform().SetLocalPosition({0, 0, 0});
    bb::Transform* weapon = body.Get();
    if (!weapon) return;
    weapon->SetLocalPosition(direction > 0 ? PosSpam : PosSpamL);
    weapon->SetLocalEulerAngles(direction > 0 ? RotSpam : RotSpamL);
}

// Simulation pauses while the scale and joint offsets change, so the solver does not see one
// without the other. As in OnPickup, IgnoreHolder comes after simulation is back on.
void ItemController::FlipWithUser(Unit* unit) {
    SetSimulated(false);
    SetToArmWithJoint(unit ? unit->xDirView() : 1);
    SetSimulated(true);
    IgnoreHolder(unit);
}

// Sets the same mass on each body rather than sharing it out: 0.5 on three bodies weighs 1.5 in
// total. Weight is not updated here; ActivityItem::WeightLess does that itself.
void ItemController::SetWeightless(float ratio) {
    for (const auto& r : rigidbodies_)
        if (bb::Rigidbody2D* body = r.Get()) body->SetMass(ratio);
}

void ItemController::DisPickup() {
    // Let go of the hand's weld too: a detached item that stayed welded would hang from the hand.
    Grabbing* grabber = Hand ? Hand->gameObject()->GetComponent<Grabbing>() : nullptr;
    // The hand may already hold something else, which must not be affected when this item is
    // detached.
    if (grabber && grabber->currentlyHolding == gameObject()) grabber->UpdateGrab();
    if (bb::Rigidbody2D* rb = Rg.Get()) rb->SetGravityScale(1);
    transform().SetParent(nullptr, true);
}

void ItemController::OnActiveItem(ActivityItem* item) {
    if (item) OnActive.Invoke(item);
}

void ItemController::OnHoldActiveItem(ActivityItem* item) {
    if (item) OnHoldActive.Invoke(item);
}

// UnActiveEvent is raised on every call, even if the item was not in use, but not when there is no
// ActivityItem.
void ItemController::UnActive() {
    ActivityItem* a = Activity();
    if (!a) return;
    a->UnActive();
    UnActiveEvent.Invoke();
}

void ItemController::ActiveItem(bool active, bool isOne) {
    if (ActivityItem* a = Activity()) a->ActiveItem(active, isOne);
}

// Ends continuous use only: aiming goes on and no event is raised, unlike UnActive.
void ItemController::UnAcativeItem() {
    if (ActivityItem* a = Activity()) a->UnAcativeItem();
}

bool ItemController::IsActivityActive() const {
    // A const method cannot fill the cache as Activity does, so an empty reference means a fresh
    // search on each call. A pending single use does not count as active.
    const ActivityItem* a = activity ? activity.Get() : GetComponent<ActivityItem>();
    return a && a->isActive;
}

}  // namespace game
