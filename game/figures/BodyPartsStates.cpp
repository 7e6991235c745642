// Contacts of a body part, and its lasting states: burning, freezing, weightless, gravity, balance.
#include "engine/audio/Audio.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/figures/ClothesManager.h"
#include "game/figures/FigureResources.h"
#include "game/figures/ImpactContracts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

namespace {

// Returns the first component that implements T, passing over those already being destroyed, or
// nullptr when none is left.
template <class T>
T* FindContract(bb::GameObject& object) {
    for (bb::Component* c : object.components())
        if (auto* found = dynamic_cast<T*>(c); found && !c->IsDestroying()) return found;
    return nullptr;
}

}  // namespace

// ---- Contacts ----

std::vector<bb::Vec2> BodyParts::ContactPoints(const bb::Collision2D& collision) {
    std::vector<bb::Vec2> points;
    for (const bb::ContactPoint2D& contact : collision.GetContacts()) points.push_back(contact.point);
    return points;
}

// Sorts a contact in a fixed order: the floor sound, then layers to ignore, then clothes, then
// ground or trap. The sound comes first, so a contact on an ignored layer can still be heard.
void BodyParts::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* other = collision.gameObject;
    if (!other) return;
    const int layer = other->layer;
    Unit* unit = mainBody.Get();
    // A walking figure's feet and shins meet the floor at every step, swinging in as fast as a
    // fall from three metres: a step is neither a blow nor a thud.
    const bool step = unit && unit->IsStepping(*this);
    // The thud of a body meeting the floor; the slow touches of a body settling are silent.
    if (layer == kConcreteLayer && !step && collision.relativeVelocity.Length() >= kThudSpeed)
        if (bb::Audio* audio = bb::Audio::Current()) audio->PlayOneShot(kConcreteSound);
    if (Contains(isHideImpact, layer)) return;
    // A piece whose figure is gone hurts no one: there is no figure to take the blow.
    if (!unit && belongedToFigure_) return;
    if (Contains(isClothes, layer) && unit && unit->canWearClothes) {
        PutOnClothes(*other);
        return;
    }
    // A part that never had a figure treats every contact that gets this far as ground, so traps
    // do not apply to it.
    if (!unit || Contains(isGround, layer)) {
        if (!step) HitGround(collision);
    }
    else
        HitTrap(collision);
}

void BodyParts::PutOnClothes(bb::GameObject& other) {
    // The touched collider may sit on a child, while the clothes list is looked for on the root
    // object.
    bb::GameObject* top = other.transform().root()->gameObject();
    auto* clothes = top->GetComponent<ClothesManager>();
    Unit* unit = mainBody.Get();
    if (!clothes || !unit) return;
    for (const ClothesPack& pack : clothes->packs)
        unit->SetClothes(pack.codeName, pack.type, pack.localPos, pack.size);
    // Comes after the loop, which still reads the packs from this object.
    Despawn(top);
}

void BodyParts::HitGround(const bb::Collision2D& collision) {
    if (!IsHitInGround || collision.contactCount == 0) return;
    // With the default factor 0.2, a contact at 30 m/s deals 6 and counts, while one at 45 would
    // deal 9 and is dropped whole, not reduced to the limit.
    const float dmg = collision.relativeVelocity.Length() * ParameterPhysic;
    // Only the softer contacts hurt; the cap is the game's rule, not a safety limit.
    if (dmg > kGroundDamageLimit) return;
    int hole = ParameterRangeBreakWithImpact;
    // Once the mesh is used up there is nothing left to cut, so the old blood effects go too, but
    // the damage still applies.
    if (MeshCanBreak* mesh = meshBreak.Get(); mesh && mesh->IsAllPixelClear()) {
        ClearBloodsInBody();
        hole = 0;
    }
    TakeDmg(dmg, ContactPoints(collision), collision.transform, MeshMaterial::FLESH, hole, true);
}

void BodyParts::HitTrap(const bb::Collision2D& collision) {
    const ITrapSource* trap = FindContract<ITrapSource>(*collision.gameObject);
    if (!trap) return;
    // Unlike a ground contact, this has no upper limit: a trap of 10 met at 15 m/s deals 10 + 3 =
    // 13 with the default factor.
    const float dmg = trap->DmgDefault() + collision.relativeVelocity.Length() * ParameterPhysic;
    if (collision.contactCount > 0)
        AddExplosionForce(rgBody.Get(), trap->ForceImpactDefault(), collision.contacts[0].point, 10,
                          bb::ForceMode2D::Force);
    TakeDmg(dmg, ContactPoints(collision), collision.transform, trap->CanBreakMaterialDefault(),
            trap->BreakMeshDefault(), false);
}

// ---- Burning and corrosion ----

void BodyParts::StartBurn(bb::Color change, float dmg, float rate) {
    if (IsCorrosive && IsCorrosived) return;
    BodyPartsHurt& hurt = Hurt();
    std::vector<bb::Ref<bb::GameObject>>& CorrosiveFXs = hurt.CorrosiveFXs;
    // Effects that are gone or switched off must leave the list first, otherwise it would look
    // non-empty and no new fire would appear. A second burn under a live fire only replaces
    // colour, damage and rate.
    std::erase_if(CorrosiveFXs, [](const bb::Ref<bb::GameObject>& fx) { return !fx || !fx->activeSelf(); });
    if (CorrosiveFXs.empty() && IsCanBurn) {
        if (const bb::Template* fire = FindResourceObj("FireFX", TypeResourceObj::VFX)) {
            bb::GameObject* fx = Spawn(fire, transform().position(), &transform());
            fx->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
            CorrosiveFXs.emplace_back(fx);
        }
    }
    hurt.CurrentChange = change;
    hurt.DmgCorrosive = dmg;
    hurt.RateCorrosive = rate;
    IsCorrosive = true;
    SetHooksPaused(false);  // a resting figure's part burns on: its Update ticks the burn
}

void BodyParts::Update() {
    if (IsCorrosive && !IsCorrosived) BurnTick();
}

// Burning thaws the part, just as StartFreeze puts out the fire, so the two states do not last
// together. The HP goes through UpdateHP directly, so a tick does not charge the figure as TakeDmg
// would.
void BodyParts::BurnTick() {
    DisableFreeze();
    BodyPartsHurt& hurt = Hurt();
    // The timer must pass the rate before a tick is due: at rate 0.1 and frames of 0.04 s it
    // reaches 0.12 in three calls, the fourth ticks and the remainder is dropped.
    if (hurt.currentTimeCorrosive <= hurt.RateCorrosive) {
        hurt.currentTimeCorrosive += bb::Time::deltaTime();
        return;
    }
    MeshCanBreak* mesh = meshBreak.Get();
    if (mesh) mesh->MakeRandomHole(hurt.CurrentChange);
    UpdateHP(currentBodyPartsHP - hurt.DmgCorrosive);
    hurt.currentTimeCorrosive = 0;
    // An empty mesh ends the burn, and IsCorrosived then keeps Update from ticking.
    if (mesh && mesh->IsAllPixelClear()) {
        DisableCorrosiveFX();
        IsCorrosive = false;
        IsCorrosived = true;
    }
}

void BodyParts::DisableCorrosiveFX() {
    if (!hurt_) return;
    for (const bb::Ref<bb::GameObject>& fx : hurt_->CorrosiveFXs)
        if (bb::GameObject* go = fx.Get()) Despawn(go);
    hurt_->CorrosiveFXs.clear();
}

// ---- Freezing ----

void BodyParts::StartFreeze() {
    if (!IsCanFreeze) return;
    DisableCorrosiveFX();
    IsCorrosive = false;
    if (bb::HingeJoint2D* joint = joint2D.Get()) {
        joint->SetUseLimits(true);
        const float angle = joint->jointAngle();
        // Equal limits lock the joint in its present pose: at angle 25 it may only move from 25 to
        // 25.
        joint->SetLimits({angle, angle});
        joint->SetBreakForce(BreakForceInFreeze);
    }
    if (bb::Transform* ice = FreezePicture()) ice->gameObject()->SetActive(true);
    IsFreeze = true;
}

bb::Transform* BodyParts::FreezePicture() {
    // This refers to the stored reference itself, so a picture built here is kept and later
    // freezes reuse it.
    bb::Ref<bb::Transform>& ice = Hurt().FxFreeze;
    if (!ice)
        if (bb::GameObject* built = bb::BuildOnDemand(*gameObject(), "Freeze")) ice = &built->transform();
    return ice.Get();
}

void BodyParts::DisableFreeze() {
    if (!IsFreeze) return;
    if (joint2D) SetJointLimits();
    IsFreeze = false;
    if (bb::Transform* ice = HurtOrNone().FxFreeze.Get()) ice->gameObject()->SetActive(false);
}

// ---- Weight, gravity and balance ----

void BodyParts::SetWeightlessEffect() {
    // The balance has to go off first, because SetEnableBalance ignores every call, on or off,
    // once isWeightless is set.
    SetEnableBalance(false);
    isWeightless = true;
}

void BodyParts::SetGravity(float gravity) {
    if (bb::Rigidbody2D* rb = rgBody.Get()) rb->SetGravityScale(gravity);
}

void BodyParts::SetEnableBalance(bool isAct) {
    Balance* b = balance.Get();
    if (isWeightless || !b) return;
    b->curForce = isAct ? b->force : 0.0f;
    b->isDarg = !isAct;
}

// Acts on this part itself; OnDeath of another part runs it on each entry of its balancesChildren.
void BodyParts::DisableChildrenBalance() {
    if (balance) SetEnableBalance(false);
    if (Arms* a = myArm.Get()) a->SetEnabled(false);
}

}  // namespace game
