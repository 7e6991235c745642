/*
 * Runs a figure's automatic fighting, its weapon pickup, the circle that shows its lock range, and
 * the handles that edit it or its touched body part. While ReadyFight is set, Update looks for the
 * nearest enemy each frame and either hands it to the Unit to attack or lets the figure walk on.
 * The circle is borrowed from a pool when shown, follows the figure while fade_ runs, and goes
 * back when the fade ends, when it is hidden or when the component is destroyed. RangeLockAt is
 * shared by both halves: it is the attack distance and the circle's radius. Most work is passed on
 * to the Unit, and calls do nothing when it is gone.
 */
#include "game/figures/ActivityUnit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/HandItem.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/pools/PoolExtension.h"

namespace game {

namespace {
constexpr bb::Color kClear{0, 0, 0, 0};
}  // namespace

// fade_ and pooledCircle_ are not registered: they are runtime state, valid only while a circle is
// borrowed.
void ActivityUnit::Reflect(bb::TypeBuilder<ActivityUnit>& t) {
    t.Base<bb::Component>();
    t.Field("unit", &ActivityUnit::unit);
    t.Field("RangeLockAtConfig", &ActivityUnit::RangeLockAtConfig);
    t.Field("attackInAwake", &ActivityUnit::attackInAwake);
    t.Field("centerPickUp", &ActivityUnit::centerPickUp);
    t.Field("RangePickup", &ActivityUnit::RangePickup);
    t.Field("FxRangeAtk", &ActivityUnit::FxRangeAtk);
    t.Field("OnAutoAtk", &ActivityUnit::OnAutoAtk);
    t.Field("EndAutoAtk", &ActivityUnit::EndAutoAtk);
    t.Field("BeginAutoAtk", &ActivityUnit::BeginAutoAtk);
    t.Field("isCanPickUp", &ActivityUnit::isCanPickUp);
    t.Field("RangeLockAt", &ActivityUnit::RangeLockAt);
    t.Field("ReadyFight", &ActivityUnit::ReadyFight);
    t.Field("targetEnemy", &ActivityUnit::targetEnemy);
    t.Field("FxRangeAtkOn", &ActivityUnit::FxRangeAtkOn);
    t.Method("OnDrag", &ActivityUnit::OnDrag);
    t.Method("Flip", &ActivityUnit::Flip);
    t.Method("StartAutoAtk", &ActivityUnit::StartAutoAtk);
    t.Method("PickUpObj", &ActivityUnit::PickUpObj);
    t.Method("SetTeam", &ActivityUnit::SetTeam);
    t.Method("SetRangeAtk", &ActivityUnit::SetRangeAtk);
    t.Method("ShowFXRangeAtk", &ActivityUnit::ShowFXRangeAtk);
    t.Method("SetWeightless", &ActivityUnit::SetWeightless);
    t.Method("Resize", &ActivityUnit::Resize);
    t.Method("ClickFollowCameraBattle", &ActivityUnit::ClickFollowCameraBattle);
}

// Expects ReadyFight to be false when attackInAwake is set, because StartAutoAtk toggles: with
// fighting already on, the call would switch it off.
void ActivityUnit::Init() {
    if (!unit) unit = GetComponent<Unit>();
    RangeLockAt = RangeLockAtConfig;
    // The scale is the diameter, so a range of 3 gives 6. This only touches a circle already
    // assigned; none is spawned just to be sized.
    if (bb::LineRenderer* circle = RangeCircle(false))
        circle->transform().SetLocalScale({2 * RangeLockAt, 2 * RangeLockAt, 1});
    ShowFXRangeAtk(false);
    PlaceRangeCircle();
    if (attackInAwake) StartAutoAtk();
}

// ---- Auto attack ----

void ActivityUnit::StartAutoAtk() {
    // A toggle despite the name: the first call starts the fight, the next one stops it,
    // deactivates the item and raises EndAutoAtk.
    ReadyFight = !ReadyFight;
    if (!ReadyFight) {
        if (Unit* u = unit.Get()) u->DisActiveItem();
        EndAutoAtk.Invoke();
    } else {
        // A figure resting asleep in the physics starts to move at once.
        if (Unit* u = unit.Get())
            if (bb::Rigidbody2D* torso = u->rgMainMovement.Get()) torso->WakeUp();
        BeginAutoAtk.Invoke();
    }
}

void ActivityUnit::Update() {
    if (ReadyFight) AutoAttack();
    // The circle is set by world position, so it has to be moved each frame to stay on the figure
    // while it fades.
    if (fade_.IsActive()) PlaceRangeCircle();
}

// OnAutoAtk is raised every frame of the fight, before the search, so its listeners run even when
// no enemy is found and still see the previous frame's targetEnemy.
void ActivityUnit::AutoAttack() {
    Unit* u = unit.Get();
    if (!u) return;
    OnAutoAtk.Invoke();
    float dis = 0;
    UnitRegistry* registry = UnitRegistry::Instance();
    Unit* target = registry ? registry->GetNearestEnemy(u, dis, true, u->Pets) : nullptr;
    // Set before ReadyAttack so that code reached from there already finds the target. An enemy
    // beyond RangeLockAt is dropped again below, so after this method targetEnemy is either in
    // range or empty.
    targetEnemy = target;
    if (target && dis <= RangeLockAt) {
        u->ReadyAttack(target, dis);
        return;
    }
    // Nobody in range: on in the direction it faces, weapons stopped.
    u->xDir = u->xDirView() > 0 ? 1.0f : -1.0f;
    u->SetStopItem();
    targetEnemy.Reset();
}

// ---- Picking up ----

void ActivityUnit::PickUpObj() {
    Unit* u = unit.Get();
    UnitRegistry* registry = UnitRegistry::Instance();
    if (!u || !registry) return;
    // The offset is added as it stands; it is not mirrored when the figure faces the other way.
    const bb::Vec2 center = u->PosMain() + centerPickUp;
    // Only the single nearest collider counts: a bomb, a held item or scenery nearest of all means
    // nothing is taken, even with a free weapon a little farther.
    bb::Collider2D* nearest = nullptr;
    float best = 0;
    for (bb::Collider2D* c : bb::Physics2D::OverlapCircleAll(center, RangePickup, isCanPickUp)) {
        // Measured to the collider's transform position, not to its edge, so a large object whose
        // edge is close can still lose to a small one. On a tie the first one found stays.
        const float d = bb::Vec2::Distance(c->transform().position().xy(), center);
        if (!nearest || d < best) nearest = c, best = d;
    }
    if (!nearest) return;
    // Weapons are looked up by the id of their topmost object, while the collider hit may sit on a
    // child, hence the climb to the root.
    bb::Transform* top = &nearest->transform();
    while (top->parent()) top = top->parent();
    if (HandItem* item = registry->GetFreeWeapon(top->gameObject()->InstanceIdText())) u->SetItemInHand(item);
}

void ActivityUnit::PickupItem(HandItem* item) {
    if (Unit* u = unit.Get()) u->SetItemInHand(item);
}

// ---- Lock range and its circle ----

void ActivityUnit::SetRangeAtk(float ratio, bool showRangeFx) {
    // ratio is the new range itself, not a factor on RangeLockAtConfig. It is stored first because
    // ShowFXRangeAtk sizes the circle from RangeLockAt.
    RangeLockAt = ratio;
    if (bb::LineRenderer* circle = RangeCircle(false))
        circle->transform().SetLocalScale({2 * ratio, 2 * ratio, 1});
    ShowFXRangeAtk(showRangeFx);
}

// Returns the current circle, or with make set borrows one from the pool. With make false it may
// return null, and callers must check. A circle that is being destroyed counts as gone.
bb::LineRenderer* ActivityUnit::RangeCircle(bool make) {
    if (bb::LineRenderer* circle = FxRangeAtk.Get(); circle && !circle->gameObject()->IsDestroying())
        return circle;
    FxRangeAtk.Reset();
    if (!make) return nullptr;
    const bb::Template* tmpl = FindResourceObj(kRangeCircle, TypeResourceObj::VFX);
    if (!tmpl) return nullptr;
    bb::GameObject* go = Spawn(tmpl, bb::Vec3{unit ? unit->PosMain() : transform().position().xy(), 0});
    auto* circle = go ? go->GetComponent<bb::LineRenderer>() : nullptr;
    if (!circle) {
        // A spawned object without a LineRenderer is handed back at once, otherwise nothing would
        // hold it and it would never return to the pool.
        if (go) Despawn(go);
        return nullptr;
    }
    // Marks this circle as borrowed. A circle that was assigned to FxRangeAtk in another way is
    // never recorded here, so ReleaseRangeCircle leaves it alone.
    pooledCircle_ = go;
    FxRangeAtk = circle;
    return circle;
}

void ActivityUnit::ReleaseRangeCircle() {
    bb::GameObject* go = pooledCircle_.Get();
    // Cleared before Despawn so a second release does nothing and the same object cannot be
    // returned twice.
    pooledCircle_.Reset();
    if (!go || go->IsDestroying()) return;
    // Once back in the pool the circle may serve another figure, so this one must stop pointing at
    // it.
    if (FxRangeAtk && FxRangeAtk->gameObject() == go) FxRangeAtk.Reset();
    Despawn(go);
}

void ActivityUnit::PlaceRangeCircle() {
    bb::LineRenderer* circle = RangeCircle(false);
    if (!circle) return;
    const bb::Vec2 at = unit ? unit->PosMain() : transform().position().xy();
    circle->transform().SetPosition(bb::Vec3{at, 0});
}

void ActivityUnit::ShowFXRangeAtk(bool avt) {
    // The old fade has to end first: left running, it would keep dimming the circle shown next,
    // and its completion would release that circle early.
    if (fade_) fade_.Kill();
    fade_ = {};
    if (!avt) {
        // An assigned circle is not despawned, so making it transparent is what hides it.
        if (bb::LineRenderer* circle = RangeCircle(false)) circle->SetColor(kClear);
        ReleaseRangeCircle();
        return;
    }
    bb::LineRenderer* circle = RangeCircle(true);
    if (!circle) return;
    circle->transform().SetLocalScale({2 * RangeLockAt, 2 * RangeLockAt, 1});
    PlaceRangeCircle();
    circle->SetColor(FxRangeAtkOn);
    // The tween callbacks hold Refs, not raw pointers, and test them on each use, since the circle
    // or this component may be destroyed while the fade is running.
    bb::Ref<bb::LineRenderer> ring = circle;
    bb::Ref<ActivityUnit> self = this;
    fade_ = bb::TweenColor([ring] { return ring ? ring->startColor : kClear; },
                           [ring](bb::Color c) {
                               if (bb::LineRenderer* r = ring.Get()) r->SetColor(c);
                           },
                           kClear, kRangeFadeSeconds)
                .SetEase(bb::Ease::Linear)
                .SetTarget(circle->gameObject())
                .OnComplete([self] {
                    if (ActivityUnit* a = self.Get()) a->ReleaseRangeCircle();
                });
}

// The fade is stopped before the release so that it does not go on recolouring a circle already
// back in the pool.
void ActivityUnit::OnDestroy() {
    if (fade_) fade_.Kill();
    ReleaseRangeCircle();
}

// ---- Handles ----

void ActivityUnit::OnDrag(bool act) {
    if (Unit* u = unit.Get()) u->SetDrag(!act);
}

void ActivityUnit::SetTeam(int id) {
    if (Unit* u = unit.Get()) u->SetTeamID(id);
}

void ActivityUnit::Flip() {
    if (Unit* u = unit.Get()) u->Flip();
}

// A toggle: a fully frozen part is freed from all constraints, any other is frozen in full. A part
// that was only partly constrained therefore loses those constraints after two calls.
void ActivityUnit::FreezeBodyParts(BodyParts* bodyPart) {
    bb::Rigidbody2D* rb = bodyPart ? bodyPart->rgBody.Get() : nullptr;
    if (!rb) return;
    if (rb->IsAllFrozen()) {
        rb->SetConstraints(bb::RigidbodyConstraints2D::None);
        rb->WakeUp();
    } else {
        rb->SetConstraints(bb::RigidbodyConstraints2D::FreezeAll);
    }
}

// The last touched object is shared through the registry and may belong to something else, so it
// is looked up among this figure's own parts by its id.
BodyParts* ActivityUnit::TouchedPart() const {
    Unit* u = unit.Get();
    UnitRegistry* registry = UnitRegistry::Instance();
    bb::GameObject* touched = registry ? registry->LastTouched() : nullptr;
    if (!u || !touched || touched->IsDestroying()) return nullptr;
    return u->GetBodyParts(touched->InstanceIdText());
}

// The value becomes the part's mass as it is; gravity is not changed here.
void ActivityUnit::SetWeightless(float ratio) {
    if (BodyParts* part = TouchedPart())
        if (bb::Rigidbody2D* rb = part->rgBody.Get()) rb->SetMass(ratio);
}

void ActivityUnit::Resize(float x, float y) {
    BodyParts* part = TouchedPart();
    if (!part) return;
    // The depth scale means nothing to a flat part; it keeps its value so the transform stays
    // invertible.
    const float z = part->transform().localScale().z;
    // The scale is set, not multiplied: Resize(2, 1) called twice still leaves 2 by 1.
    part->transform().SetLocalScale({x, y, z});
}

// A second call on the figure being followed lets the camera go; a call on another figure moves
// the camera over to that one.
void ActivityUnit::ClickFollowCameraBattle() {
    Unit* u = unit.Get();
    UnitRegistry* registry = UnitRegistry::Instance();
    bb::Rigidbody2D* torso = u ? u->rgMainMovement.Get() : nullptr;
    if (!registry || !torso) return;
    if (registry->CameraTarget() == &torso->transform())
        registry->CameraFollow(nullptr, nullptr);
    else
        registry->CameraFollow(&torso->transform(), u);
}

}  // namespace game
