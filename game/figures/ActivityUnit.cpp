#include "game/figures/ActivityUnit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/HandItem.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"

namespace game {

void ActivityUnit::Reflect(bb::TypeBuilder<ActivityUnit>& t) {
    t.Base<bb::Component>();
    t.Field("unit", &ActivityUnit::unit);
    t.Field("RangeLockAtConfig", &ActivityUnit::RangeLockAtConfig);
    t.Field("attackInAwake", &ActivityUnit::attackInAwake);
    t.Field("centerPickUp", &ActivityUnit::centerPickUp);
    t.Field("RangePickup", &ActivityUnit::RangePickup);
    t.Field("OnAutoAtk", &ActivityUnit::OnAutoAtk);
    t.Field("EndAutoAtk", &ActivityUnit::EndAutoAtk);
    t.Field("BeginAutoAtk", &ActivityUnit::BeginAutoAtk);
    t.Field("isCanPickUp", &ActivityUnit::isCanPickUp);
    t.Field("RangeLockAt", &ActivityUnit::RangeLockAt);
    t.Field("ReadyFight", &ActivityUnit::ReadyFight);
    t.Method("OnDrag", &ActivityUnit::OnDrag);
    t.Method("Flip", &ActivityUnit::Flip);
    t.Method("StartAutoAtk", &ActivityUnit::StartAutoAtk);
    t.Method("PickUpObj", &ActivityUnit::PickUpObj);
}

void ActivityUnit::Init() {
    if (!unit) unit = GetComponent<Unit>();
    RangeLockAt = RangeLockAtConfig;
    if (attackInAwake) StartAutoAtk();
}

void ActivityUnit::StartAutoAtk() {
    ReadyFight = !ReadyFight;
    if (!ReadyFight) {
        if (Unit* u = unit.Get()) u->DisActiveItem();
        EndAutoAtk.Invoke();
    } else {
        BeginAutoAtk.Invoke();
    }
}

void ActivityUnit::Update() {
    if (ReadyFight) AutoAttack();
}

void ActivityUnit::AutoAttack() {
    Unit* u = unit.Get();
    if (!u) return;
    OnAutoAtk.Invoke();
    float dis = 0;
    UnitRegistry* registry = UnitRegistry::Instance();
    Unit* target = registry ? registry->GetNearestEnemy(u, dis, true, u->Pets) : nullptr;
    targetEnemy = target;
    if (target && dis <= RangeLockAt) {
        u->ReadyAttack(target, dis);
        return;
    }
    u->xDir = u->xDirView() > 0 ? 1.0f : -1.0f;
    u->SetStopItem();
    targetEnemy.Reset();
}

void ActivityUnit::PickUpObj() {
    Unit* u = unit.Get();
    UnitRegistry* registry = UnitRegistry::Instance();
    if (!u || !registry) return;
    const bb::Vec2 center = u->PosMain() + centerPickUp;
    bb::Collider2D* nearest = nullptr;
    float best = 0;
    for (bb::Collider2D* c : bb::Physics2D::OverlapCircleAll(center, RangePickup, isCanPickUp)) {
        const float d = bb::Vec2::Distance(c->transform().position().xy(), center);
        if (!nearest || d < best) nearest = c, best = d;
    }
    if (!nearest) return;
    bb::Transform* top = &nearest->transform();
    while (top->parent()) top = top->parent();
    if (HandItem* item = registry->GetFreeWeapon(top->gameObject()->InstanceIdText())) u->SetItemInHand(item);
}

void ActivityUnit::PickupItem(HandItem* item) {
    if (Unit* u = unit.Get()) u->SetItemInHand(item);
}

void ActivityUnit::OnDrag(bool act) {
    if (Unit* u = unit.Get()) u->SetDrag(!act);
}

void ActivityUnit::Flip() {
    if (Unit* u = unit.Get()) u->Flip();
}

}  // namespace game
