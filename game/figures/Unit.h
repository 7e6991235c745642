#pragma once
// The root behaviour of a figure: an articulated body of body parts joined by hinges. It owns what
// belongs to the whole body: hit points and death, team, facing and the joint limits of each
// facing, walking, attacking with held items or fists, the items in the head and hands, clothes,
// fire and acid spreading from part to part, and the coin record of its kind.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/ConfigRecords.h"
#include "game/figures/ClothesType.h"
#include "game/figures/FigureRest.h"
#include "game/pools/IPoolObject.h"
#include "game/util/Enums.h"

namespace game {

class ActivityUnit;
class Arms;
class Balance;
class BodyParts;
class Grabbing;
class HandItem;

class Unit : public bb::Component, public IPoolObject {
    BB_COMPONENT(Unit)
public:
    static void Reflect(bb::TypeBuilder<Unit>& t);

    // ---- Template values and state, in declaration order ----
    std::vector<bb::Ref<bb::HingeJoint2D>> ArmJoints, LegJoints, FootJoints;  // limits follow the facing
    // Limits per joint group and facing: x upper, y lower (degrees); R facing right, L facing left.
    bb::Vec2 AngleArmR, AngleArmL, AngleLegR, AngleLegL, AngleFootR, AngleFootL;
    float RangePunch = 1;                     // punch an enemy this close when no item reaches
    float movementForce = 10;                 // walking strength
    bb::Ref<bb::Rigidbody2D> rgMainMovement;  // the torso: the figure's position, pushed by walking
    std::string id;                           // unique id of the pooled copy
    int teamID = 0;                           // 0: no team
    float MaxHp = 100;
    float currentHp = 100;
    bool isDeath = false;
    std::string codeName;
    std::vector<bb::Ref<HandItem>> itemsInRightHand;  // also the head-held and two-handed items
    std::vector<bb::Ref<HandItem>> itemsInLeftHand;
    bb::Ref<Arms> RighHand, LeftHand;  // a hand lives while its arm behaviour is enabled
    bb::Ref<Grabbing> grabbingHead, grabbingR, grabbingL;
    bb::Ref<game::ActivityUnit> activityUnit;         // the sibling behaviour (own object's when empty)
    std::vector<bb::Ref<game::BodyParts>> bodyParts;  // parts that broke off are taken out
    bb::Ref<bb::Transform> head;
    bb::Ref<bb::Animator> MainAnim;
    std::vector<bb::Ref<Balance>> balances;
    std::vector<bb::Ref<Arms>> arms;
    bb::Event<game::ActivityUnit*> OnAttack;  // with listeners it replaces the item and punch logic
    bb::Event<game::ActivityUnit*> OnDie;
    bb::Event<game::ActivityUnit*> OnInit;
    bool canWearClothes = true;
    std::vector<bb::Ref<bb::SpriteRenderer>> Hats, Shirts, RSleeve, LSleeve, RPants, LPants, RShoe, LShoe;
    bool IsSeat = true;
    std::vector<bb::Ref<bb::Collider2D>> CloseWithSeats;
    std::vector<bb::Ref<Unit>> Pets;  // never targeted by this figure
    int CurrentCurrencyInUnit = 20;
    game::CurrencyInUnit CurrencyInUnit;  // the coin record of the kind (held only)
    bool IsPainful = false;               // a weak part died
    float currentDelayClear = 0;          // seconds dead
    float xDir = 0;                       // walking direction: -1, 0 or +1
    bb::Ref<bb::SpriteRenderer> TeamRenderer;
    AnimWeapons DefaultAnimationR = AnimWeapons::PunchArmR;  // empty-hand layers
    AnimWeapons DefaultAnimationL = AnimWeapons::PunchArmL;
    bool IsWeaponHeaded = false;
    bb::Color BurnColor{0.16f, 0.1f, 0.08f, 1};  // tint of a burning part's mesh
    bb::Color AcidColor{0.35f, 0.55f, 0.1f, 1};  // tint of a corroding part's mesh
    bb::Ref<bb::GameObject> IconSuper;

    // Seconds a corpse stays before it is removed.
    static constexpr float kCorpseSeconds = 120;
    // Extra delay of each further ring of parts that fire or acid reaches.
    static constexpr float kSpreadStep = 0.05f;

    // ---- Set-up and pool contract ----
    void InitAwake(const std::string& codeName);
    void FirstFlip(float direction = -1);
    void OnCreated() override;
    void OnSpawn() override {}
    void OnDespawn() override {}

    // ---- Queries ----
    // Standing still out of view: the sway paused and the bodies let sleep (FigureRest).
    bool IsResting() const { return rest_.resting(); }
    void WakeFromRest() { rest_.Wake(*this); }
    const std::string& ID() const { return id; }
    int TeamID() const { return teamID; }
    float CurrentHp() const { return currentHp; }
    const std::string& CodeName() const { return codeName; }
    bb::Vec2 PosMain() const;
    float xDirView() const;
    bb::Vec3 DirectionMain() const;
    std::vector<HandItem*> AllItemInHand() const;
    bool isRightHandAlive() const;
    bool isLeftHandAlive() const;
    const std::vector<bb::Ref<game::BodyParts>>& BodyParts() const { return bodyParts; }
    game::ActivityUnit* ActivityUnit() const;
    game::BodyParts* GetBodyParts(const std::string& id) const;

    // ---- Team ----
    void SetTeamID(int i);

    // ---- Hit points ----
    void UpdateHp(float value);
    void OnShockDeath() { UpdateHp(-1); }
    void Revival();
    void OnRevivalP();
    void RemoveInChilden(game::BodyParts* body);
    void SetUnActiveDelay();
    // True while the figure walks and the part is one it walks on: a lower leg or a foot (the
    // parts whose joints are in LegJoints and FootJoints).
    bool IsStepping(const game::BodyParts& part) const;

    // ---- Movement, facing and attack ----
    virtual void Move();
    void Flip(float direction = 0);
    void ReadyAttack(Unit* enemy, float distance);
    void SetStopItem();
    void DisActiveItem();
    void UpdateAnimAtkOrWalk(bool atk);
    void SetDrag(bool act);
    void UpdateAngleJoint(float direction);
    void RemoveAnimPunch();
    void ClearLayerWeightArm();

    // ---- Holding items ----
    void SetItemInHand(HandItem* item);
    virtual void SetDefaultAnimation();
    virtual void SetItemInHead(HandItem* item);
    virtual void SetRightItem(HandItem* item);
    virtual void SetLeftItem(HandItem* item);

    // ---- Effects ----
    void TriggerFire(game::BodyParts* bodyPart, float delay, float dmg, float rate);
    bb::Coroutine StartBurning(bb::Ref<game::BodyParts> bodyPart, float delay, float dmg, float rate);
    bb::Coroutine StartAcid(bb::Ref<game::BodyParts> bodyPart, float delay, float dmg, float rate);
    void SetSuperUnit(float newResistForce);
    void SetClothes(const std::string& codeName, ClothesType type, const std::vector<bb::Vec2>& localPos,
                    const std::vector<bb::Vec2>& size);
    void IgnoreCollisionsWithBodys(bb::Collider2D* collider);
    void IgnoreAll();

    // The renderer list of a clothes slot.
    std::vector<bb::Ref<bb::SpriteRenderer>>& ClothesRenderers(ClothesType type);
    // The i-th clothes picture of a slot, built when it is first needed (null when the slot has none).
    bb::SpriteRenderer* ClothesRenderer(ClothesType type, size_t i);

    // ---- Engine hooks ----
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // Weight of the animation layer named by the pose (nothing when the set has no such layer).
    void SetLayerWeight(AnimWeapons layer, float weight);
    void SetLayerWeight(const std::string& layer, float weight);

private:
    bb::Coroutine Co_InitBodyParts();
    // The routine shared by fire and acid: `acid` picks the condition and the tint.
    bb::Coroutine SpreadFrom(bb::Ref<game::BodyParts> bodyPart, float delay, float dmg, float rate,
                             bool acid);
    void TakeCoinRecord();
    void CollectHierarchy();
    void Die();
    // Detaches the body parts from the root (world poses kept) and re-attaches them afterwards.
    void DetachBodyParts();
    void AttachBodyParts();
    void Mirror();
    void DropFromHand(std::vector<bb::Ref<HandItem>>& list, AnimWeapons HandItem::*layer);
    void PutInHand(HandItem* item, std::vector<bb::Ref<HandItem>>& list, Grabbing* grabber,
                   AnimWeapons HandItem::*layer, const char* punchLayer);
    void SetAnimBool(const char* name, bool value);
    void SetAnimFloat(const char* name, float value);
    void PruneBodyParts();
    // Pieces that lie outside the figure's hierarchy (limbs that broke off and were left behind
    // by a flip) go with the figure.
    void DestroyStrayPieces();
    void OnDestroy() override;

    std::vector<bb::Ref<game::BodyParts>> pieces_;  // every part the figure ever had, broken off or not
    std::vector<bb::Ref<bb::Collider2D>> scratchColliders_;  // IgnoreAll's working list
    int collisionGroup_ = 0;                                 // the group shared by the figure's colliders
    FigureRest rest_;                                        // standing still out of view
};

}  // namespace game
