/*
 * Turns blows on one piece of a figure into lost HP, holes and blood, and cuts the piece loose
 * when its HP is gone. TakeDmg charges the figure first, then hands the part's new HP to
 * UpdateHpWithImpact, which marks the mesh and ends in UpdateHP, where the thresholds are tested
 * and OnDeath is called. Awake gathers the components that the other methods use, so it has to run
 * before them. isBrokenBodyPart is the shared guard that keeps UpdateHP and a joint break from
 * killing the part twice.
 */
#include "game/figures/BodyParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/util/Enums.h"
#include "game/figures/FigureResources.h"
#include "game/figures/ImpactContracts.h"
#include "game/figures/ListeningEvent.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"

namespace game {

// Creates the record on first use, so a caller that only wants to look should use HurtOrNone. The
// record is never replaced, and a reference to it lasts as long as the part.
BodyPartsHurt& BodyParts::Hurt() {
    if (!hurt_) hurt_ = std::make_unique<BodyPartsHurt>();
    return *hurt_;
}

// Parts without a record share one constant default, so reading allocates nothing.
const BodyPartsHurt& BodyParts::HurtOrNone() const {
    static const BodyPartsHurt none;
    return hurt_ ? *hurt_ : none;
}

void BodyParts::Reflect(bb::TypeBuilder<BodyParts>& t) {
    t.Base<bb::Component>();
    t.Field("Codename", &BodyParts::Codename).Field("ImpactFxName", &BodyParts::ImpactFxName);
    t.Field("BreakFxNames", &BodyParts::BreakFxNames);
    t.Field("MaxWeight", &BodyParts::MaxWeight).Field("MinWeight", &BodyParts::MinWeight);
    t.Field("OriginSize", &BodyParts::OriginSize).Field("IsWeakness", &BodyParts::IsWeakness);
    t.Field("IsCanBurn", &BodyParts::IsCanBurn).Field("IsCanCorrosive", &BodyParts::IsCanCorrosive);
    t.Field("MaxBodyPartsHP", &BodyParts::MaxBodyPartsHP)
        .Field("MediumBodyPartsHP", &BodyParts::MediumBodyPartsHP);
    t.Field("LowBodyPartsHP", &BodyParts::LowBodyPartsHP)
        .Field("DmgWithBleeding", &BodyParts::DmgWithBleeding);
    t.Field("ParameterPhysic", &BodyParts::ParameterPhysic).Field("IsHitInGround", &BodyParts::IsHitInGround);
    t.Field("ParameterRangeBreakWithImpact", &BodyParts::ParameterRangeBreakWithImpact);
    t.Field("isDownBodyPart", &BodyParts::isDownBodyPart)
        .Field("isFalenBodyPart", &BodyParts::isFalenBodyPart);
    t.Field("isBrokenBodyPart", &BodyParts::isBrokenBodyPart);
    t.Field("IsApplyConfigAngle", &BodyParts::IsApplyConfigAngle).Field("AngleHigh", &BodyParts::AngleHigh);
    t.Field("Minor", &BodyParts::Minor).Field("Major", &BodyParts::Major);
    t.Field("currentBodyPartsHP", &BodyParts::currentBodyPartsHP).Field("mainBody", &BodyParts::mainBody);
    t.Field("belongedToFigure", &BodyParts::belongedToFigure_);
    t.Field("joint2D", &BodyParts::joint2D)
        .Field("balance", &BodyParts::balance)
        .Field("rgBody", &BodyParts::rgBody);
    t.Field("myArm", &BodyParts::myArm).Field("IsCorrosive", &BodyParts::IsCorrosive);
    t.Field("IsCorrosived", &BodyParts::IsCorrosived)
        .Field("RangeDetectedBurning", &BodyParts::RangeDetectedBurning);
    t.Field("currentTimeCorrosive", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::currentTimeCorrosive);
    t.Field("polygonCollider", &BodyParts::polygonCollider).Field("BoneCollider", &BodyParts::BoneCollider);
    t.Field("meshBreak", &BodyParts::meshBreak);
    t.Field("isGround", &BodyParts::isGround).Field("isHideImpact", &BodyParts::isHideImpact);
    t.Field("isClothes", &BodyParts::isClothes).Field("paticels", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::paticels);
    t.Field("balancesChildren", &BodyParts::balancesChildren)
        .Field("listeningEvent", &BodyParts::listeningEvent);
    t.Field("CorrosiveFXs", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::CorrosiveFXs)
        .Field("RatioBonusMeshBreak", &BodyParts::RatioBonusMeshBreak);
    t.Field("CurrentChange", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::CurrentChange).Field("DmgCorrosive", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::DmgCorrosive);
    t.Field("RateCorrosive", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::RateCorrosive)
        .Field("BreakForceInFreeze", &BodyParts::BreakForceInFreeze);
    t.Field("IsFreeze", &BodyParts::IsFreeze).Field("IsCanFreeze", &BodyParts::IsCanFreeze);
    t.Field("FxFreeze", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::FxFreeze).Field("IsFX_Blood", &BodyParts::IsFX_Blood);
    t.Field("isWeightless", &BodyParts::isWeightless).Field("UseBloodFx", &BodyParts::UseBloodFx);
    t.Field("Old_Fx_Blood", &BodyParts::Hurt, &BodyParts::HurtOrNone, &BodyPartsHurt::Old_Fx_Blood);
    t.Method("StartFreeze", &BodyParts::StartFreeze);
    t.Method("DisableFreeze", &BodyParts::DisableFreeze);
    t.Method("SetWeightlessEffect", &BodyParts::SetWeightlessEffect);
    t.Method("SetGravity", &BodyParts::SetGravity);
    t.Method("SetEnableBalance", &BodyParts::SetEnableBalance);
    t.Method("DisableChildrenBalance", &BodyParts::DisableChildrenBalance);
    t.Method("ClearBloodsInBody", &BodyParts::ClearBloodsInBody);
}

std::string BodyParts::BodyPartsID() const {
    return gameObject()->InstanceIdText();
}

Unit* BodyParts::MainBody() const {
    return mainBody.Get();
}

// ---- Creation and life cycle ----

void BodyParts::Awake() {
    if (!meshBreak) meshBreak = GetComponent<MeshCanBreak>();
    if (!joint2D) joint2D = GetComponent<bb::HingeJoint2D>();
    if (IsApplyConfigAngle) SetJointLimits();
    if (!balance) balance = GetComponent<Balance>();
    myArm = GetComponent<Arms>();
    mainBody = gameObject()->GetComponentInParent<Unit>();
    // Remembered because mainBody turns null once the figure is gone, and OnCollisionEnter2D must
    // tell such a piece from one that never had a figure.
    belongedToFigure_ = static_cast<bool>(mainBody);
    rgBody = GetComponent<bb::Rigidbody2D>();
    polygonCollider = GetComponent<bb::Collider2D>();
    // Hurt() is called only when the child exists, so that other parts do not get a record at
    // creation.
    if (bb::Transform* ice = transform().Find("Freeze")) Hurt().FxFreeze = ice;
    // A blow that lands before Init (the figure's first frame) must not find the part at 0 HP.
    currentBodyPartsHP = MaxBodyPartsHP;
}

void BodyParts::Init() {
    bb::Vec3 s = transform().localScale();
    OriginSize = {s.x, s.y};
    isBrokenBodyPart = false;
    currentBodyPartsHP = MaxBodyPartsHP;
    if (MeshCanBreak* mesh = meshBreak.Get()) mesh->Init();
}

// AngleHigh carries limits and strength together: (-30, 45, 800) allows angles from -30 to 45 and
// breaks at 800 force or torque, while a z of 0 leaves the joint's breaking values as they were.
void BodyParts::SetJointLimits() {
    bb::HingeJoint2D* joint = joint2D.Get();
    if (!joint) return;
    if (!joint->useLimits()) joint->SetUseLimits(true);
    joint->SetLimits({AngleHigh.x, AngleHigh.y});
    if (AngleHigh.z != 0) {
        joint->SetBreakForce(AngleHigh.z);
        joint->SetBreakTorque(AngleHigh.z);
    }
}

// Takes the new HP, not a loss, and stores it unclamped. One call can cross several thresholds:
// with the defaults, going from 100 to 25 passes 60 and 30 and sets both latches, and a value of 0
// or less also calls OnDeath. The latches stop later calls below a threshold from setting the
// limits again.
void BodyParts::UpdateHP(float value) {
    // Writing the same HP again must not disturb a resting figure.
    if (value != currentBodyPartsHP)
        if (Unit* unit = mainBody.Get()) unit->WakeFromRest();
    currentBodyPartsHP = value;
    if (currentBodyPartsHP <= MediumBodyPartsHP && !isDownBodyPart) {
        SetJointLimits();
        isDownBodyPart = true;
    }
    if (currentBodyPartsHP <= LowBodyPartsHP && !isFalenBodyPart) {
        SetJointLimits();
        isFalenBodyPart = true;
    }
    if (currentBodyPartsHP <= 0 && !isBrokenBodyPart) OnDeath(false);
}

void BodyParts::SetBreakBody() {
    const float t = LowBodyPartsHP - 0.1f;
    if (currentBodyPartsHP > t) currentBodyPartsHP -= t;
    if (currentBodyPartsHP <= LowBodyPartsHP && !isFalenBodyPart) {
        SetJointLimits();
        isFalenBodyPart = true;
    }
}

// Switches off what holds and moves the part, then informs the listeners, the figure and the
// dependent parts. With inUnit true the figure is not called back: neither UpdateHp nor
// RemoveInChilden runs on it.
void BodyParts::OnDeath(bool inUnit) {
    if (bb::HingeJoint2D* joint = joint2D.Get()) joint->SetEnabled(false);
    if (Balance* b = balance.Get()) b->SetEnabled(false);
    if (Arms* a = myArm.Get()) a->SetEnabled(false);
    if (ListeningEvent* hub = listeningEvent.Get(); hub && hub->OnDestroy.ListenerCount() > 0)
        hub->OnDestroy.Invoke();
    if (!inUnit) {
        if (Unit* unit = mainBody.Get()) {
            if (IsWeakness) {
                unit->IsPainful = true;
                unit->UpdateHp(-1);
            }
            unit->RemoveInChilden(this);
        }
    }
    // Children only go limp and keep their joints. The broken flag means that later blows to them
    // no longer cost the figure HP and that UpdateHP will not start their own OnDeath. Their own
    // lists are not followed.
    for (const bb::Ref<BodyParts>& ref : balancesChildren) {
        if (BodyParts* child = ref.Get()) {
            child->isBrokenBodyPart = true;
            child->DisableChildrenBalance();
        }
    }
    if (bb::Rigidbody2D* rb = rgBody.Get()) {
        rb->SetSimulated(true);
        rb->SetCollisionDetectionMode(bb::CollisionDetectionMode2D::Discrete);
    }
    isBrokenBodyPart = true;
}

// Brings back this part alone; the parts in balancesChildren stay limp until they get their own
// call.
void BodyParts::OnRevival() {
    if (bb::HingeJoint2D* joint = joint2D.Get()) joint->SetEnabled(true);
    if (Balance* b = balance.Get()) b->SetEnabled(true);
    if (Arms* a = myArm.Get()) a->SetEnabled(true);
    if (bb::Rigidbody2D* rb = rgBody.Get()) {
        rb->SetSimulated(true);
        rb->SetCollisionDetectionMode(bb::CollisionDetectionMode2D::Discrete);
    }
    // On a broken part the flag is still set during this call, so UpdateHP cannot start another
    // OnDeath, whatever the maximum is.
    UpdateHP(MaxBodyPartsHP);
    if (MeshCanBreak* mesh = meshBreak.Get()) mesh->Begin();
    isBrokenBodyPart = false;
}

// A torn joint costs the figure all the HP the part had left: with 40 left on the part, a figure
// at 200 drops to 160. The guard stops the joint of a dead part from charging the figure again.
void BodyParts::OnJointBreak2D(bb::Joint2D&) {
    if (isBrokenBodyPart) return;
    if (Unit* unit = mainBody.Get()) unit->UpdateHp(unit->currentHp - currentBodyPartsHP);
    if (ListeningEvent* hub = listeningEvent.Get()) hub->OnBreakJoint.Invoke();
    OnDeath(false);
}

// ---- Damage ----

void BodyParts::TakeDmg(float dmg, const std::vector<bb::Vec2>& pointHit, bb::Transform* collision,
                        MeshMaterial material, int rangeBreakMesh, bool isFxInImpact) {
    // A broken part still loses HP and can be holed, but its blows no longer reach the figure.
    if (!isBrokenBodyPart)
        if (Unit* unit = mainBody.Get()) unit->UpdateHp(unit->currentHp - dmg);
    // The callee wants the resulting HP, not the damage: a blow of 12 on 100 HP passes 88, and it
    // bleeds because 12 is at least the default limit of 5.
    UpdateHpWithImpact(currentBodyPartsHP - dmg, dmg >= DmgWithBleeding, pointHit, collision, material,
                       rangeBreakMesh, isFxInImpact);
}

// With a ratio of 0.25, a blow of size 4 cuts 4 + 1 = 5; the default ratio of 0 leaves the size as
// given.
int BodyParts::HoleSize(int rangeBreakMesh) const {
    return rangeBreakMesh + RoundHalfToEven(RatioBonusMeshBreak * static_cast<float>(rangeBreakMesh));
}

void BodyParts::UpdateHpWithImpact(float value, bool isBleeding, const std::vector<bb::Vec2>& pointHit,
                                   bb::Transform* collision, MeshMaterial material, int rangeBreakMesh,
                                   bool isFxInImpact) {
    MeshCanBreak* mesh = meshBreak.Get();
    if (rangeBreakMesh > 0 && mesh && mesh->IsContainMeshMaterial(material)) {
        const int size = HoleSize(rangeBreakMesh);
        for (bb::Vec2 point : pointHit) mesh->MakeAHole(point, size);
    }
    // Checked after the holes are cut, so a blow that removes the last pixels draws no blood on a
    // mesh that is no longer there.
    const bool cleared = mesh && mesh->IsAllPixelClear();
    if (!pointHit.empty() && (value <= 0 || isBleeding) && !cleared)
        ShowFXBlood(pointHit[0], collision, isFxInImpact);
    UpdateHP(value);
}

void BodyParts::AddForceImpact(float force, bb::Vec2 direction) {
    bb::Rigidbody2D* rb = rgBody.Get();
    if (!rb) return;
    // Normalizing makes force the whole size of the push: direction (3, 4) with force 10 gives (6,
    // 8). A near-zero direction has no usable heading and becomes a zero push instead of a
    // division by almost nothing.
    const bb::Vec2 push = direction.Length() < 0.00001f ? bb::Vec2{} : direction.Normalized() * force;
    rb->AddForce(push, bb::ForceMode2D::Force);
}

// ---- Blood ----

void BodyParts::ShowFXBlood(bb::Vec2 point, bb::Transform* collision, bool isFxInCol) {
    if (!UseBloodFx || !IsFX_Blood) return;
    if (const bb::Template* splash = FindResourceObj(ImpactFxName, TypeResourceObj::VFX)) {
        bb::GameObject* fx = Spawn(splash, bb::Vec3{point, 0});
        DespawnDelay(fx, 0.5f);
        Hurt().Old_Fx_Blood = fx;
    }
    if (MeshCanBreak* mesh = meshBreak.Get()) mesh->MakeABlood(point, kWoundRadius);
    if (isFxInCol && collision && !BreakFxNames.empty()) {
        // The distribution includes both ends, so the last index is size - 1; the empty check
        // above keeps that from wrapping around.
        std::uniform_int_distribution<size_t> pick(0, BreakFxNames.size() - 1);
        const std::string& name = BreakFxNames[pick(Hurt().random)];
        IFXImpactTarget* target = nullptr;
        // Each pass overwrites target, so the loop has to stop at the first match or a later
        // component would reset it to null.
        for (bb::Component* c : collision->gameObject()->components())
            if ((target = dynamic_cast<IFXImpactTarget*>(c))) break;
        if (target) {
            target->FXImpact(point, name);
        } else if (const bb::Template* mark = FindResourceObj(name, TypeResourceObj::VFX)) {
            bb::GameObject* fx = Spawn(mark, bb::Vec3{point, 0}, collision);
            // A unit world scale whatever the struck object's scale: out, resize, back in place.
            fx->transform().SetParent(nullptr, true);
            fx->transform().SetLocalScale({1, 1, 1});
            fx->transform().SetParent(collision, true);
            DespawnDelay(fx, 15.0f);
        }
    }
    StartCoroutine(BloodPause());
}

bb::Coroutine BodyParts::BloodPause() {
    IsFX_Blood = false;
    co_await bb::WaitForSeconds{kBloodPause};
    IsFX_Blood = true;
}

void BodyParts::ClearBloodsInBody() {
    // A part without a record has no effects to remove, and calling Hurt() here would create one.
    if (!hurt_) return;
    std::vector<bb::Ref<bb::GameObject>>& paticels = hurt_->paticels;
    for (const bb::Ref<bb::GameObject>& blood : paticels)
        if (bb::GameObject* go = blood.Get()) DespawnDelay(go, 0.5f);
    paticels.clear();
}

}  // namespace game
