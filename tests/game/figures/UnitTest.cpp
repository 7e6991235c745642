// The figure as a whole: hit points, death, the corpse's removal and revival, team flags, the coin
// record, the items of the head and hands with their animation layers, attacking and dragging.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/config/ConfigManager.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/SimplifyAnimationUnit.h"
#include "game/figures/UnitRegistry.h"
#include "game/screens/GUIManager.h"
#include "tests/game/figures/FigureTestRig.h"

namespace game::testing {
namespace {

// A two-part figure: a Body with 120 hit points and a balance, and a HandR with an arm and a
// grabber, jointed to the Body. The ActivityUnit is added before Start so that it is already on
// the root when the figure starts.
class UnitLife : public FigureRig {
protected:
    void SetUp() override {
        FigureRig::SetUp();
        body = AddPart(RigPart("Body", {0, 0}).Hp(120).WithBalance());
        hand = AddPart(RigPart("HandR", {0.3f, 0}).WithArm().WithGrabber().Joint("Body"));
        root->AddComponent<ActivityUnit>();
        Start();
    }
    BodyParts* body = nullptr;
    BodyParts* hand = nullptr;
};

// The expected counts follow from the rig: two parts were added, but only Body was built with a
// balance and only HandR with an arm.
TEST_F(UnitLife, FirstActivationGivesFullHpAndNoTeam) {
    EXPECT_FLOAT_EQ(unit->currentHp, unit->MaxHp);
    EXPECT_EQ(unit->teamID, 0);
    EXPECT_EQ(unit->bodyParts.size(), 2u);
    EXPECT_EQ(unit->balances.size(), 1u);
    EXPECT_EQ(unit->arms.size(), 1u);
    EXPECT_TRUE(unit->activityUnit);
}

// Hit points are not clamped: -5 given to a dead figure is stored as it is, and OnDie must not be
// raised a second time. Revival then replaces that -5 with MaxHp and switches the components back
// on.
TEST_F(UnitLife, ZeroHpKillsAndDeadFiguresOnlyStoreHp) {
    int deaths = 0;
    unit->OnDie.AddListener([&](ActivityUnit*) { ++deaths; });
    unit->UpdateHp(0);
    EXPECT_TRUE(unit->isDeath);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(unit->balances[0]->enabled()) << "the body goes limp";
    EXPECT_FALSE(unit->arms[0]->enabled());
    EXPECT_FALSE(unit->activityUnit->enabled());
    unit->UpdateHp(-5);
    EXPECT_FLOAT_EQ(unit->currentHp, -5);
    EXPECT_EQ(deaths, 1);
    unit->Revival();
    EXPECT_FALSE(unit->isDeath);
    EXPECT_FLOAT_EQ(unit->currentHp, unit->MaxHp);
    EXPECT_TRUE(unit->balances[0]->enabled()) << "the part's revival switches its balance back on";
    EXPECT_TRUE(unit->activityUnit->enabled());
}

TEST_F(UnitLife, ACorpseGoesAfter120SecondsUnlessRevived) {
    // The Ref turns false once the object is destroyed, so it can be tested after the removal,
    // which the raw root pointer could not.
    bb::Ref<bb::GameObject> figure(root);
    unit->UpdateHp(0);
    Seconds(119);
    unit->Revival();
    // 119 + 5 = 124 seconds have now passed since the first death, so the figure would be gone if
    // Revival had not cancelled the count.
    Seconds(5);
    ASSERT_TRUE(figure);
    unit->UpdateHp(0);
    Seconds(119);
    ASSERT_TRUE(figure) << "the count starts again at the next death";
    // 119 + 1.2 = 120.2 seconds after the second death, just past the limit.
    Seconds(1.2f);
    EXPECT_FALSE(figure);
}

// On a living figure with 30 hit points the call restores MaxHp and clears IsPainful. On a dead
// one isDeath must stay set, which is the difference from Revival.
TEST_F(UnitLife, OnRevivalPHealsButDoesNotRaise) {
    unit->IsPainful = true;
    unit->UpdateHp(30);
    unit->OnRevivalP();
    EXPECT_FLOAT_EQ(unit->currentHp, unit->MaxHp);
    EXPECT_FALSE(unit->IsPainful);
    unit->UpdateHp(0);
    unit->OnRevivalP();
    EXPECT_TRUE(unit->isDeath);
}

TEST_F(UnitLife, TeamFlagsShowOnlyForTeamsOneToNine) {
    // The expected flag sprite is fetched through GUIManager::Instance(), so a manager has to
    // exist before a team with a flag is set.
    bb::GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    auto* flag = bb::GameObject::Create("Flag", &root->transform())->AddComponent<bb::SpriteRenderer>();
    unit->TeamRenderer = flag;
    auto marker = bb::Sprite::Create(bb::Texture::Create(2, 2));
    // The marker is a sprite that no team uses. Finding it still in place after teams 10 and 0,
    // the values on either side of the valid range, proves that the renderer was not touched,
    // although teamID itself is stored.
    flag->sprite = marker;
    unit->SetTeamID(10);
    EXPECT_EQ(unit->teamID, 10);
    EXPECT_EQ(flag->sprite, marker) << "the flag stays as it was";
    unit->SetTeamID(0);
    EXPECT_EQ(flag->sprite, marker);
    unit->SetTeamID(3);
    EXPECT_EQ(unit->teamID, 3);
    ASSERT_TRUE(flag->sprite);
    EXPECT_EQ(flag->sprite, GUIManager::Instance()->GetResourceSprite("FlagTeam3", TypeResourceSprite::ICON));
}

TEST_F(UnitLife, DraggingSwitchesBalanceOffAndBack) {
    Balance* balance = body->balance.Get();
    // The argument tells whether the parts may balance, not whether they are being dragged: false
    // sets isDarg and drops curForce to 0, true clears isDarg and restores curForce from force.
    unit->SetDrag(false);
    EXPECT_TRUE(balance->isDarg);
    EXPECT_FLOAT_EQ(balance->curForce, 0);
    unit->SetDrag(true);
    EXPECT_FALSE(balance->isDarg);
    EXPECT_FLOAT_EQ(balance->curForce, balance->force);
    // Once the part is weightless, the same false and true pair must leave the balance off.
    body->SetWeightlessEffect();
    unit->SetDrag(false);
    unit->SetDrag(true);
    EXPECT_TRUE(balance->isDarg) << "a weightless part never balances again";
    EXPECT_FLOAT_EQ(balance->curForce, 0);
}

TEST_F(UnitLife, GravityAndWalkingPushTheBodies) {
    body->SetGravity(0.25f);
    EXPECT_FLOAT_EQ(body->rgBody->gravityScale(), 0.25f);
    // The walk needs all three values: the body to push, the force, and a direction, where 1 means
    // towards positive x.
    unit->rgMainMovement = body->rgBody.Get();
    unit->movementForce = 50;
    unit->xDir = 1;
    Seconds(0.5f);
    EXPECT_GT(body->rgBody->velocity().x, 0.5f);
    const float x = body->rgBody->position().x;
    unit->UpdateHp(0);
    // Both bodies are stopped, since the joint would let a moving hand drag the body along. Any
    // larger shift in x after this could then only come from walking. Only x is compared, because
    // gravity still acts on y.
    body->rgBody->SetVelocity({0, 0});
    hand->rgBody->SetVelocity({0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(body->rgBody->position().x, x, 0.05f) << "a dead figure does not walk";
}

// The world registry as a figure sees it, recording what the figure tells it.
class FakeRegistry : public UnitRegistry {
public:
    // Each instance makes itself the current registry for its own lifetime, and the destructor
    // clears the entry so that no later test reaches a destroyed object.
    FakeRegistry() { Install(this); }
    ~FakeRegistry() override { Install(nullptr); }
    bool IsBattleMode() const override { return battle; }
    BodyParts* SearchBodyParts(const std::string&, bool) override { return nullptr; }
    void RemoveUnit(Unit* unit) override { removed.push_back(unit); }
    // Values are keyed by object name, so a second object of the same name overwrites the first.
    void SetResistForce(bb::GameObject& object, float resist) override { resists[object.name] = resist; }
    void AddListeningEvent(int id, ListeningEvent*) override { hubs.push_back(id); }
    void RemoveListeningEvent(int, ListeningEvent*) override {}
    void CloseUnitPopup(const std::string& codeName) override { closed.push_back(codeName); }
    bool battle = false;
    std::vector<Unit*> removed;
    std::map<std::string, float> resists;
    std::vector<int> hubs;
    std::vector<std::string> closed;
};

// As a member of the derived fixture, the registry is installed after the FigureRig base is
// constructed and before SetUp runs, and it is uninstalled before that base is destroyed.
class UnitInAWorld : public FigureRig {
protected:
    FakeRegistry registry;
};

TEST_F(UnitInAWorld, OutsideBattleModeEveryFigureStartsWithoutATeam) {
    AddPart(RigPart("Body", {0, 0}));
    // The team is set before Start, so the 0 found afterwards shows that starting the figure
    // discarded it.
    unit->SetTeamID(3);
    Start();
    EXPECT_EQ(unit->teamID, 0);

    // The mode has to change before the second figure is initialised, because the team is kept or
    // dropped while a figure starts. The two frames give that start time to run.
    registry.battle = true;
    bb::GameObject* other = bb::GameObject::Create("Fighter");
    Unit* fighter = other->AddComponent<Unit>();
    fighter->SetTeamID(3);
    fighter->InitAwake("Human");
    Frames(2);
    EXPECT_EQ(fighter->teamID, 3) << "battle mode keeps the spawner's team";
}

TEST_F(UnitInAWorld, TheRegistryHearsOfDeathsRemovalsAndSuperParts) {
    AddPart(RigPart("Body", {0, 0}));
    Start("Soldier");
    // The number handed to SetSuperUnit arrives in the registry as the resist force of the
    // figure's part.
    unit->SetSuperUnit(42);
    EXPECT_FLOAT_EQ(registry.resists["Body"], 42);
    unit->UpdateHp(0);
    EXPECT_EQ(registry.closed, std::vector<std::string>{"Soldier"}) << "the popup of that kind closes";
    // No frame runs between this call and the check, so the registry must be told of the removal
    // before the call returns.
    unit->SetUnActiveDelay();
    ASSERT_EQ(registry.removed.size(), 1u);
    EXPECT_EQ(registry.removed[0], unit);
}

// The configs are read before InitAwake, which takes the coin totals from them. Both the running
// amount and the record's Total must match for each kind.
TEST(UnitCoins, TheKindsRecordOrTheNormalOne) {
    bb::Engine engine;
    ConfigManager::Instance().ReadAllConfigs();
    for (auto [kind, total] : {std::pair{"Soldier", 25}, std::pair{"Robot", 40}, std::pair{"Human", 20}}) {
        bb::GameObject* go = bb::GameObject::Create(kind);
        Unit* unit = go->AddComponent<Unit>();
        unit->InitAwake(kind);
        EXPECT_EQ(unit->CurrentCurrencyInUnit, total) << kind;
        EXPECT_EQ(unit->CurrencyInUnit.Total, total) << kind;
    }
}

// ---- Items and layers ----

constexpr const char* kLayers = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Attack", "type": "bool"}, {"name": "LookAt"}],
  "layers": [{"name": "MoveLayer"}, {"name": "PunchArmR", "weight": 0}, {"name": "PunchArmL", "weight": 0},
             {"name": "HandGunArmR", "weight": 0}, {"name": "HandGunArmL", "weight": 0},
             {"name": "TwoHandDemo", "weight": 0}, {"name": "SimplifyAttack", "weight": 0}]})";

// Adds an animator with the layers of kLayers and a head and two hands, each with a grabber. The
// animator, grabbers and arms are assigned to the unit by hand before Start, because the first
// activation already sets layer weights.
class UnitHands : public FigureRig {
protected:
    void SetUp() override {
        FigureRig::SetUp();
        anim = root->AddComponent<bb::Animator>();
        anim->SetController(bb::AnimatorController::FromJson("Layers", bb::Json::parse(kLayers)));
        unit->MainAnim = anim;
        AddPart(RigPart("Body", {0, 0}));
        BodyParts* head = AddPart(RigPart("Head", {0, 0.5f}).WithGrabber().Joint("Body"));
        BodyParts* right = AddPart(RigPart("HandR", {0.3f, 0}).WithArm().WithGrabber().Joint("Body"));
        BodyParts* left = AddPart(RigPart("HandL", {-0.3f, 0}).WithArm().WithGrabber().Joint("Body"));
        unit->grabbingHead = head->GetComponent<Grabbing>();
        unit->grabbingR = right->GetComponent<Grabbing>();
        unit->grabbingL = left->GetComponent<Grabbing>();
        unit->RighHand = right->myArm.Get();
        unit->LeftHand = left->myArm.Get();
        Start();
    }
    // Layers are looked up by name, so the tests do not depend on their order in kLayers.
    float Weight(const char* layer) const { return anim->GetLayerWeight(anim->GetLayerIndex(layer)); }
    bb::Animator* anim = nullptr;
};

// kLayers gives both punch layers weight 0, so the 1 found here must come from the activation.
TEST_F(UnitHands, FirstActivationRaisesTheEmptyHandLayers) {
    EXPECT_FLOAT_EQ(Weight("PunchArmR"), 1);
    EXPECT_FLOAT_EQ(Weight("PunchArmL"), 1);
    EXPECT_FLOAT_EQ(Weight("SimplifyAttack"), 0);
}

// Taking an item swaps that hand's layers: the punch layer falls to 0 and the layer for the item's
// attack rises to 1. With both lists filled, the third item gets no pickup call at all.
TEST_F(UnitHands, OneHandedItemsFillTheRightHandThenTheLeft) {
    RecordingItem* gun = Item("Gun");
    unit->SetItemInHand(gun);
    ASSERT_EQ(unit->itemsInRightHand.size(), 1u);
    EXPECT_EQ(gun->grabber, unit->grabbingR.Get());
    EXPECT_FLOAT_EQ(Weight("PunchArmR"), 0);
    EXPECT_FLOAT_EQ(Weight("HandGunArmR"), 1);
    RecordingItem* second = Item("Second");
    unit->SetItemInHand(second);
    ASSERT_EQ(unit->itemsInLeftHand.size(), 1u);
    EXPECT_EQ(second->grabber, unit->grabbingL.Get());
    EXPECT_FLOAT_EQ(Weight("HandGunArmL"), 1);
    RecordingItem* third = Item("Third");
    unit->SetItemInHand(third);
    EXPECT_EQ(third->pickups, 0) << "both hands busy: it stays where it is";
}

TEST_F(UnitHands, ADeadRightHandPassesTheItemToTheLeft) {
    // Disabling the arm component is what makes the hand count as dead. The right-hand list is
    // still empty, so only the arm's state can send the item to the left.
    unit->RighHand->SetEnabled(false);
    RecordingItem* gun = Item("Gun");
    unit->SetItemInHand(gun);
    EXPECT_TRUE(unit->itemsInRightHand.empty());
    ASSERT_EQ(unit->itemsInLeftHand.size(), 1u);
}

TEST_F(UnitHands, TwoHandedItemsNeedBothHandsFree) {
    // The pistol takes the right hand only. The left is still free, yet the rifle, marked
    // two-handed by the second argument of Item, must be refused.
    unit->SetItemInHand(Item("Pistol"));
    RecordingItem* rifle = Item("Rifle", true);
    unit->SetItemInHand(rifle);
    EXPECT_EQ(rifle->pickups, 0);

    // Emptying the list directly frees the hand without going through a drop. PunchArmL is still
    // raised at this point, because the pistol changed only the right arm's layers, so its later 0
    // comes from taking the rifle.
    unit->itemsInRightHand.clear();
    unit->SetItemInHand(rifle);
    EXPECT_EQ(rifle->pickups, 1);
    ASSERT_EQ(unit->itemsInRightHand.size(), 1u);
    EXPECT_EQ(unit->itemsInRightHand[0].Get(), rifle);
    EXPECT_FLOAT_EQ(Weight("PunchArmL"), 0) << "arm layers cleared first";
    EXPECT_FLOAT_EQ(Weight("MoveLayer"), 1) << "but never the move layer";
    EXPECT_FLOAT_EQ(Weight("HandGunArmR"), 1);
}

// Unlike SetItemInHand, which refuses when the hands are busy, SetRightItem replaces what is held:
// the old item gets one drop call and its layer goes back to 0.
TEST_F(UnitHands, ANewRightItemDropsTheOldOne) {
    RecordingItem* first = Item("First");
    unit->SetRightItem(first);
    RecordingItem* second = Item("Second");
    // The attack layer is chosen when the item is taken, so the value has to be set before
    // SetRightItem.
    second->ValueAnimATK_R = AnimWeapons::TwoHandDemo;
    unit->SetRightItem(second);
    EXPECT_EQ(first->drops, 1);
    EXPECT_FLOAT_EQ(Weight("HandGunArmR"), 0);
    EXPECT_FLOAT_EQ(Weight("TwoHandDemo"), 1);
    ASSERT_EQ(unit->itemsInRightHand.size(), 1u);
    EXPECT_EQ(unit->itemsInRightHand[0].Get(), second);
}

// The third argument of Item marks a head item. It is held by the head's grabber although it is
// listed with the right hand, so code that walks itemsInRightHand must not assume that the right
// grabber holds each entry.
TEST_F(UnitHands, OneHeadItemAtATime) {
    RecordingItem* horn = Item("Horn", false, true);
    unit->SetItemInHand(horn);
    EXPECT_TRUE(unit->IsWeaponHeaded);
    EXPECT_EQ(horn->grabber, unit->grabbingHead.Get());
    EXPECT_EQ(unit->itemsInRightHand.size(), 1u) << "a head item sits in the right-hand list";
    RecordingItem* second = Item("Second horn", false, true);
    unit->SetItemInHand(second);
    EXPECT_EQ(second->pickups, 0);
}

// The gun fills the right hand and the knife the left, so death has to reach both lists.
TEST_F(UnitHands, DeathStopsEveryHeldItem) {
    RecordingItem* gun = Item("Gun");
    RecordingItem* knife = Item("Knife");
    unit->SetItemInHand(gun);
    unit->SetItemInHand(knife);
    unit->UpdateHp(0);
    EXPECT_EQ(gun->unactives, 1);
    EXPECT_EQ(knife->unactives, 1);
}

class UnitAttack : public UnitHands {
protected:
    // Creates a partless figure at the given x. The tests pass the distance to ReadyAttack
    // separately, so it need not agree with this position.
    Unit* Enemy(float x) {
        bb::GameObject* go = bb::GameObject::Create("Enemy");
        go->transform().SetPosition(bb::Vec2{x, 0});
        Unit* enemy = go->AddComponent<Unit>();
        enemy->InitAwake("Human");
        return enemy;
    }
};

TEST_F(UnitAttack, PunchesOnlyWhenNoItemReachesAndTheEnemyIsClose) {
    unit->RangePunch = 1;
    Unit* enemy = Enemy(0.8f);
    unit->ReadyAttack(enemy, 0.8f);
    EXPECT_EQ(unit->xDir, 0);
    EXPECT_TRUE(anim->GetBool("Attack"));
    EXPECT_FALSE(anim->GetBool("Walk"));

    RecordingItem* gun = Item("Gun", false, false, 5);
    unit->SetItemInHand(gun);
    unit->ReadyAttack(enemy, 3);
    ASSERT_FALSE(gun->activeCalls.empty());
    EXPECT_TRUE(gun->activeCalls.back()) << "an item that reaches fires";
    EXPECT_FLOAT_EQ(Weight("PunchArmR"), 0);
    EXPECT_EQ(unit->xDir, 0);

    unit->ReadyAttack(enemy, 6);
    EXPECT_FALSE(gun->activeCalls.back()) << "out of reach: items stop and the figure walks on";
    EXPECT_EQ(unit->xDir, 1);
    EXPECT_FALSE(anim->GetBool("Attack"));
    EXPECT_TRUE(anim->GetBool("Walk"));
}

// At distance 3 the gun, with its reach of 5, would fire if nothing listened to OnAttack. An empty
// activeCalls therefore shows that the listener took the place of the item logic. The test never
// sets xDir, so 1 is its starting value.
TEST_F(UnitAttack, BoundAttackReplacesTheItemsAndTheFists) {
    int calls = 0;
    unit->OnAttack.AddListener([&](ActivityUnit*) { ++calls; });
    RecordingItem* gun = Item("Gun", false, false, 5);
    unit->SetItemInHand(gun);
    unit->ReadyAttack(Enemy(3), 3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gun->activeCalls.empty());
    EXPECT_EQ(unit->xDir, 1) << "xDir keeps its value";
}

TEST_F(UnitAttack, StoppingAndPuttingDownItems) {
    RecordingItem* gun = Item("Gun", false, false, 5);
    unit->SetItemInHand(gun);
    // Records a true first, so that the false checked at the end has to come from a later stopping
    // call.
    gun->ActiveItem(true, false);
    unit->xDir = 1;
    unit->DisActiveItem();
    EXPECT_EQ(gun->putDowns, 1);
    EXPECT_EQ(unit->xDir, 0);
    unit->SetStopItem();
    EXPECT_FALSE(gun->activeCalls.back());
}

// Runs without the rig: SetDefaultAnimation is called directly, once MainAnim is set. The
// controller is the same kLayers, so PunchArmR exists and its weight of 0 shows that this kind of
// unit leaves the punch layers down.
TEST(SimplifyUnit, HasOneAttackLayer) {
    bb::Engine engine;
    bb::GameObject* go = bb::GameObject::Create("Zombie");
    auto* anim = go->AddComponent<bb::Animator>();
    anim->SetController(bb::AnimatorController::FromJson("Layers", bb::Json::parse(kLayers)));
    auto* unit = go->AddComponent<SimplifyAnimationUnit>();
    unit->MainAnim = anim;
    unit->SetDefaultAnimation();
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(anim->GetLayerIndex("SimplifyAttack")), 1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(anim->GetLayerIndex("PunchArmR")), 0);
    unit->ClearLayerWeightArm();
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(anim->GetLayerIndex("SimplifyAttack")), 1) << "never cleared";
}

}  // namespace
}  // namespace game::testing
