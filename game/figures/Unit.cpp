/*
 * Runs a figure's life from set-up to removal. InitAwake collects the parts and initialises them a
 * frame later, Start sets pose, facing, joint limits and full hit points, and FixedUpdate walks
 * the figure and feeds its animator. Hit points change through UpdateHp, which calls Die at zero
 * or below; from then on Update counts the corpse time and ends in SetUnActiveDelay. Two lists
 * hold the parts: bodyParts shrinks as parts are taken out, while pieces_ keeps them all so that
 * limbs left outside the hierarchy can be destroyed with the figure.
 */
#include "game/figures/Unit.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/config/CatalogueNames.h"
#include "game/config/ConfigManager.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/util/Enums.h"
#include "game/figures/FigureResources.h"
#include "game/figures/Grabbing.h"
#include "game/figures/HandItem.h"
#include "game/figures/UnitRegistry.h"
#include "game/screens/ScreenMain.h"
#include "game/util/DateTimeText.h"
#include "game/util/Guid.h"

namespace game {

// Some of these names are also used as strings elsewhere: BuildReferenced is given "TeamRenderer",
// "IconSuper" and the clothes lists, so a rename here must be made there too. CurrencyInUnit is
// left out because TakeCoinRecord fills it from the tables.
void Unit::Reflect(bb::TypeBuilder<Unit>& t) {
    t.Base<bb::Component>();
    t.Field("ArmJoints", &Unit::ArmJoints)
        .Field("LegJoints", &Unit::LegJoints)
        .Field("FootJoints", &Unit::FootJoints);
    t.Field("AngleArmR", &Unit::AngleArmR).Field("AngleArmL", &Unit::AngleArmL);
    t.Field("AngleLegR", &Unit::AngleLegR).Field("AngleLegL", &Unit::AngleLegL);
    t.Field("AngleFootR", &Unit::AngleFootR).Field("AngleFootL", &Unit::AngleFootL);
    t.Field("RangePunch", &Unit::RangePunch).Field("movementForce", &Unit::movementForce);
    t.Field("rgMainMovement", &Unit::rgMainMovement).Field("id", &Unit::id).Field("teamID", &Unit::teamID);
    t.Field("MaxHp", &Unit::MaxHp).Field("currentHp", &Unit::currentHp).Field("isDeath", &Unit::isDeath);
    t.Field("codeName", &Unit::codeName);
    t.Field("itemsInRightHand", &Unit::itemsInRightHand).Field("itemsInLeftHand", &Unit::itemsInLeftHand);
    t.Field("RighHand", &Unit::RighHand).Field("LeftHand", &Unit::LeftHand);
    t.Field("grabbingHead", &Unit::grabbingHead)
        .Field("grabbingR", &Unit::grabbingR)
        .Field("grabbingL", &Unit::grabbingL);
    t.Field("activityUnit", &Unit::activityUnit)
        .Field("bodyParts", &Unit::bodyParts)
        .Field("head", &Unit::head);
    t.Field("MainAnim", &Unit::MainAnim).Field("balances", &Unit::balances).Field("arms", &Unit::arms);
    t.Field("OnAttack", &Unit::OnAttack).Field("OnDie", &Unit::OnDie).Field("OnInit", &Unit::OnInit);
    t.Field("canWearClothes", &Unit::canWearClothes);
    t.Field("Hats", &Unit::Hats).Field("Shirts", &Unit::Shirts).Field("RSleeve", &Unit::RSleeve);
    t.Field("LSleeve", &Unit::LSleeve).Field("RPants", &Unit::RPants).Field("LPants", &Unit::LPants);
    t.Field("RShoe", &Unit::RShoe).Field("LShoe", &Unit::LShoe);
    t.Field("IsSeat", &Unit::IsSeat)
        .Field("CloseWithSeats", &Unit::CloseWithSeats)
        .Field("Pets", &Unit::Pets);
    t.Field("CurrentCurrencyInUnit", &Unit::CurrentCurrencyInUnit).Field("IsPainful", &Unit::IsPainful);
    t.Field("currentDelayClear", &Unit::currentDelayClear).Field("xDir", &Unit::xDir);
    t.Field("TeamRenderer", &Unit::TeamRenderer);
    t.Field("DefaultAnimationR", &Unit::DefaultAnimationR)
        .Field("DefaultAnimationL", &Unit::DefaultAnimationL);
    t.Field("IsWeaponHeaded", &Unit::IsWeaponHeaded);
    t.Field("BurnColor", &Unit::BurnColor)
        .Field("AcidColor", &Unit::AcidColor)
        .Field("IconSuper", &Unit::IconSuper);
    t.Method("OnRevivalP", &Unit::OnRevivalP);
    t.Method("OnShockDeath", &Unit::OnShockDeath);
    t.Method("Revival", &Unit::Revival);
    t.Method("SetTeamID", &Unit::SetTeamID);
    t.Method("UpdateHp", &Unit::UpdateHp);
    t.Method("UpdateAnimAtkOrWalk", &Unit::UpdateAnimAtkOrWalk);
    t.Method("SetDrag", &Unit::SetDrag);
    t.Method("SetSuperUnit", &Unit::SetSuperUnit);
    t.Method("SetUnActiveDelay", &Unit::SetUnActiveDelay);
}

// ---- Set-up ----

void Unit::OnCreated() {
    id = NewGuid() + UtcNowText();
    IgnoreAll();
}

// The code name must be set before TakeCoinRecord, which looks the record up by it. OnInit
// listeners run before the activity behaviour's own Init, and the parts' Init comes last, a frame
// later.
void Unit::InitAwake(const std::string& name) {
    codeName = name;
    TakeCoinRecord();
    gameObject()->SetActive(true);
    CollectHierarchy();
    // Inside Unit the plain name ActivityUnit means the query method, so the type has to be
    // written with its namespace. The same holds for BodyParts.
    if (!activityUnit) activityUnit = GetComponent<game::ActivityUnit>();
    OnInit.Invoke(activityUnit.Get());
    if (game::ActivityUnit* activity = activityUnit.Get()) activity->Init();
    StartCoroutine(Co_InitBodyParts());
    IsPainful = false;
}

// Looks for the record of this figure's own kind first and falls back to the normal currency
// record. The total is copied into CurrentCurrencyInUnit, which is the amount Die pays out.
void Unit::TakeCoinRecord() {
    const auto& table = ConfigManager::Instance().CurrencyInUnits();
    const game::CurrencyInUnit* record = table.Find(codeName);
    if (!record) record = table.Find(std::string(catalogue::kNormalCurrency));
    // Tables not read yet (a tool without the game manager): the default stays.
    if (!record) return;
    CurrencyInUnit = *record;
    CurrentCurrencyInUnit = record->Total;
}

// Appends to the lists and clears none of them, so a second run would enter the same parts again.
void Unit::CollectHierarchy() {
    for (game::BodyParts* part : gameObject()->GetComponentsInChildren<game::BodyParts>()) {
        bodyParts.emplace_back(part);
        pieces_.emplace_back(part);
    }
    for (Balance* balance : gameObject()->GetComponentsInChildren<Balance>()) balances.emplace_back(balance);
    for (Arms* arm : gameObject()->GetComponentsInChildren<Arms>()) arms.emplace_back(arm);
}

bb::Coroutine Unit::Co_InitBodyParts() {
    co_await bb::NextFrame{};
    auto parts = bodyParts;  // a part's Init may reshape the list
    for (const bb::Ref<game::BodyParts>& part : parts)
        if (game::BodyParts* p = part.Get()) p->Init();
}

void Unit::Start() {
    SetDefaultAnimation();
    UpdateAngleJoint(xDirView());
    SetAnimFloat("LookAt", xDirView());
    // Goes through UpdateHp rather than a plain assignment, so a figure whose MaxHp is zero or
    // less dies here at once.
    UpdateHp(MaxHp);
    IsPainful = false;
    // Outside battle mode, or with no registry at all, a team set earlier is dropped.
    UnitRegistry* registry = UnitRegistry::Instance();
    if (!registry || !registry->IsBattleMode()) SetTeamID(0);
}

// ---- Frame and step ----

void Unit::Update() {
    if (!isDeath) return;
    // The test comes before the addition, so the corpse goes in the frame after the count reaches
    // 120 seconds.
    if (currentDelayClear >= kCorpseSeconds)
        SetUnActiveDelay();
    else
        currentDelayClear += bb::Time::deltaTime();
}

void Unit::FixedUpdate() {
    // Asleep at rest it does not walk (a walk ends the rest) and its animator's walk and facing
    // parameters hold the values they had (a flip ends the rest too).
    if (rest_.Step(*this, bb::Time::deltaTime())) return;
    if (xDir != 0) {
        Move();
        SetAnimBool("Walk", true);
        SetAnimBool("Attack", false);
    } else {
        // Standing still ends the walk but leaves Attack as it is; walking switches it off.
        SetAnimBool("Walk", false);
    }
    SetAnimFloat("LookAt", xDirView());
}

// ---- Queries ----

bb::Vec2 Unit::PosMain() const {
    if (bb::Rigidbody2D* rb = rgMainMovement.Get()) return rb->position();
    return transform().position().xy();
}

// Facing is the sign of the root's x scale, so the value also carries the figure's size.
float Unit::xDirView() const {
    return transform().localScale().x;
}

// Reduces the facing to a unit vector: a scale of 1.2 gives (1, 0, 0), while -1.2 and exactly 0
// both give (-1, 0, 0).
bb::Vec3 Unit::DirectionMain() const {
    return xDirView() > 0 ? bb::Vec3{1, 0, 0} : bb::Vec3{-1, 0, 0};
}

// Left-hand items come first, empty references are skipped. The result is a separate list, so a
// caller can go on walking it while items leave the hands.
std::vector<HandItem*> Unit::AllItemInHand() const {
    std::vector<HandItem*> all;
    for (const auto* list : {&itemsInLeftHand, &itemsInRightHand})
        for (const bb::Ref<HandItem>& item : *list)
            if (HandItem* i = item.Get()) all.push_back(i);
    return all;
}

game::ActivityUnit* Unit::ActivityUnit() const {
    return activityUnit.Get();
}

// A missing arm counts as a dead hand. Die disables the behaviours in arms, so a hand listed there
// is dead from then on.
bool Unit::isRightHandAlive() const {
    return RighHand && RighHand->enabled();
}
bool Unit::isLeftHandAlive() const {
    return LeftHand && LeftHand->enabled();
}

// Returns the first match, or null when there is none, as after RemoveInChilden has taken the part
// out.
game::BodyParts* Unit::GetBodyParts(const std::string& partId) const {
    for (const bb::Ref<game::BodyParts>& part : bodyParts)
        if (game::BodyParts* p = part.Get(); p && p->BodyPartsID() == partId) return p;
    return nullptr;
}

// ---- Team ----

void Unit::SetTeamID(int i) {
    teamID = i;
    // The number is stored whatever it is, but only 1 to 9 go on to a flag picture: team 3 shows
    // FlagTeam3, while team 0 builds nothing.
    if (i < 1 || i > 9) return;
    if (!TeamRenderer)  // built when the figure first joins a team
        if (bb::GameObject* go = bb::BuildReferenced(*this, "TeamRenderer")) TeamRenderer = go->GetComponent<bb::SpriteRenderer>();
    bb::SpriteRenderer* flag = TeamRenderer.Get();
    if (!flag) return;
    flag->sprite = FindResourceSprite("FlagTeam" + std::to_string(i), TypeResourceSprite::ICON);
}

// ---- Hit points, death and revival ----

void Unit::UpdateHp(float value) {
    // Only a real change ends the rest, so setting the same value again leaves a resting figure
    // alone.
    if (value != currentHp) WakeFromRest();
    currentHp = value;
    // The isDeath test keeps later hits on a corpse from running Die again, with its event and
    // coins. A positive value does not bring a dead figure back; Revival does that.
    if (value <= 0 && !isDeath) Die();
}

void Unit::Die() {
    for (const bb::Ref<Balance>& balance : balances)
        if (Balance* b = balance.Get()) b->SetEnabled(false);
    for (const bb::Ref<Arms>& arm : arms)
        if (Arms* a = arm.Get()) a->SetEnabled(false);
    for (HandItem* item : AllItemInHand()) item->UnActive();
    // RemoveInChilden erases from bodyParts, which would invalidate the iterators of a loop over
    // the list itself, so the loop walks a copy.
    auto parts = bodyParts;
    for (const bb::Ref<game::BodyParts>& part : parts)
        if (game::BodyParts* p = part.Get(); p && !p->isBrokenBodyPart) p->SetBreakBody();
    if (UnitRegistry* registry = UnitRegistry::Instance()) registry->CloseUnitPopup(codeName);
    if (game::ActivityUnit* activity = activityUnit.Get()) activity->SetEnabled(false);
    isDeath = true;
    if (bb::Animator* anim = MainAnim.Get()) anim->SetEnabled(false);
    // Listeners find the figure already marked dead, with its activity behaviour and animator
    // switched off.
    OnDie.Invoke(activityUnit.Get());
    // Every death in the sandbox earns the player the figure's coins.
    if (ScreenMain* screen = ScreenMain::Instance()) {
        // The coins appear at the torso, which physics can carry away from the root; the root's
        // position serves when there is no torso.
        const bb::Rigidbody2D* torso = rgMainMovement.Get();
        const bb::Vec3 at = torso ? bb::Vec3{torso->position(), 0} : transform().position();
        screen->TakeCoinForFigure(at, CurrentCurrencyInUnit);
    }
}

void Unit::Revival() {
    isDeath = false;
    currentHp = MaxHp;
    if (game::ActivityUnit* activity = activityUnit.Get()) activity->SetEnabled(true);
    if (bb::Animator* anim = MainAnim.Get()) anim->SetEnabled(true);
    // Without this reset the next death would go on from the old count: after 50 seconds dead, the
    // next corpse would stay only 70.
    currentDelayClear = 0;
    auto parts = bodyParts;
    for (const bb::Ref<game::BodyParts>& part : parts) {
        game::BodyParts* p = part.Get();
        // Parts that are already broken get no OnRevival and stay as they are.
        if (!p || p->isBrokenBodyPart) continue;
        p->SetBreakBody();
        p->OnRevival();
    }
}

// Refills the hit points and ends the pain, but leaves isDeath and the switched-off behaviours to
// Revival.
void Unit::OnRevivalP() {
    UpdateHp(MaxHp);
    IsPainful = false;
}

// Takes the part out of bodyParts only; pieces_ still knows it, so DestroyStrayPieces can find it
// later.
void Unit::RemoveInChilden(game::BodyParts* body) {
    std::erase_if(bodyParts, [body](const bb::Ref<game::BodyParts>& p) { return p.Get() == body; });
}

// Drops references whose part no longer exists, so that code running right after it can use the
// entries without a null test.
void Unit::PruneBodyParts() {
    std::erase_if(bodyParts, [](const bb::Ref<game::BodyParts>& p) { return !p; });
}

bool Unit::IsStepping(const game::BodyParts& part) const {
    if (xDir == 0 || isDeath) return false;
    const bb::HingeJoint2D* joint = part.joint2D.Get();
    // Without this test a part with no joint would match an empty entry in the joint lists.
    if (!joint) return false;
    auto listed = [joint](const std::vector<bb::Ref<bb::HingeJoint2D>>& joints) {
        return std::any_of(joints.begin(), joints.end(),
                           [joint](const bb::Ref<bb::HingeJoint2D>& j) { return j.Get() == joint; });
    };
    return listed(LegJoints) || listed(FootJoints);
}

void Unit::DestroyStrayPieces() {
    for (const bb::Ref<game::BodyParts>& piece : pieces_) {
        game::BodyParts* p = piece.Get();
        // Pieces still under the root are skipped, because they go with the root object.
        if (!p || p->transform().IsChildOf(&transform())) continue;
        p->ClearBloodsInBody();
        bb::Destroy(p->gameObject());
    }
    // SetUnActiveDelay calls this before OnDestroy does; with the list empty the second call finds
    // nothing to do.
    pieces_.clear();
}

void Unit::OnDestroy() {
    // However the figure goes (its corpse timer, the registry clearing it, a spawner replacing it),
    // nothing of it stays behind.
    DestroyStrayPieces();
}

// Removes the figure for good. Blood is cleared while the parts still exist, and held items are
// destroyed one by one rather than left to the root.
void Unit::SetUnActiveDelay() {
    for (const bb::Ref<game::BodyParts>& part : bodyParts)
        if (game::BodyParts* p = part.Get()) p->ClearBloodsInBody();
    for (HandItem* item : AllItemInHand()) bb::Destroy(item->gameObject());
    DestroyStrayPieces();
    bb::Destroy(gameObject());
    if (UnitRegistry* registry = UnitRegistry::Instance()) registry->RemoveUnit(this);
}

// ---- Animation helpers ----

void Unit::SetAnimBool(const char* name, bool value) {
    if (bb::Animator* anim = MainAnim.Get()) anim->SetBool(name, value);
}

void Unit::SetAnimFloat(const char* name, float value) {
    if (bb::Animator* anim = MainAnim.Get()) anim->SetFloat(name, value);
}

void Unit::SetLayerWeight(const std::string& layer, float weight) {
    bb::Animator* anim = MainAnim.Get();
    if (!anim) return;
    anim->SetLayerWeight(anim->GetLayerIndex(layer), weight);
}

// The pose's text is used as the layer name, so the names in AnimWeapons must match the layers of
// the animation set.
void Unit::SetLayerWeight(AnimWeapons layer, float weight) {
    SetLayerWeight(ToStringCached(layer), weight);
}

}  // namespace game
