// Figures that fight on their own, through the shipped templates in the City map: bare-handed
// fights to the death, who targets whom, walking on with nobody in range, switching off, picking up
// only the nearest thing, the fading lock-range ring and the popup's handles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/items/ActivityItem.h"
#include "game/items/ItemController.h"
#include "game/items/weapons/Punch.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

class FigureBehaviourTest : public WorldScenario {
protected:
    static constexpr float kStandY = 1.12f;

    // Plays of the punch sound so far (the frame's plays are logged at its end).
    int PunchSounds() {
        driver->RunFrames(1);
        const Json audio = Ask("audio");
        int n = 0;
        for (const Json& play : audio["plays"]) n += play["clip"] == "Sounds/Punch";
        return n;
    }
    // Hit points after the fall of the spawn (a drop of a few centimetres hurts a little).
    static float Hp(const game::Unit* u) { return u->currentHp; }
};

TEST_F(FigureBehaviourTest, TwoBareHandedEnemiesWalkUpFaceEachOtherAndFightUntilOneDies) {
    game::Unit* a = SpawnUnit("Human", {-3, kStandY});
    game::Unit* b = SpawnUnit("Human", {3, kStandY}, true);
    ASSERT_TRUE(a && b);
    Seconds(1);
    const float startA = Hp(a), startB = Hp(b);
    // Through the popup's controls as the player works them.
    RunOk(R"([{"behave": {"unit": 0, "team": 1, "autoAttack": true}},
              {"behave": {"unit": 1, "team": 2, "autoAttack": true}}, {"seconds": 1}])");
    Json units = Ask("units");
    EXPECT_EQ(units[0]["targetEnemy"], b->id);
    EXPECT_EQ(units[1]["targetEnemy"], a->id);
    EXPECT_EQ(units[0]["ReadyFight"], true);
    EXPECT_EQ(a->xDirView(), 1);  // face each other
    EXPECT_EQ(b->xDirView(), -1);
    EXPECT_LT(b->PosMain().x - a->PosMain().x, 5);  // walking up
    // The fight is over within half a minute of game time.
    int seconds = 0;
    while (!a->isDeath && !b->isDeath && seconds < 30) {
        Seconds(1);
        ++seconds;
    }
    EXPECT_TRUE(a->isDeath || b->isDeath) << "after " << seconds << " s: " << a->currentHp << " / " << b->currentHp;
    EXPECT_GT(PunchSounds(), 4);
    // Both took blows, and the winner is still standing, facing where it fought.
    EXPECT_LT(Hp(a), startA - 10);
    EXPECT_LT(Hp(b), startB - 10);
    game::Unit* winner = a->isDeath ? b : a;
    EXPECT_FALSE(winner->isDeath);
    EXPECT_GT(winner->PosMain().y, 0.8f);
    // The dead are no target: the winner walks on.
    driver->RunFrames(1);
    EXPECT_EQ(winner->ActivityUnit()->TargetEnemy(), nullptr);
    EXPECT_EQ(winner->xDir, winner->xDirView());
}

TEST_F(FigureBehaviourTest, TeamMatesStandSideBySideWithoutABlow) {
    game::Unit* a = SpawnUnit("Human", {-0.5f, kStandY});
    game::Unit* b = SpawnUnit("Human", {0.5f, kStandY}, true);
    Seconds(1);
    const float startA = Hp(a), startB = Hp(b);
    RunOk(R"([{"behave": {"unit": 0, "team": 3, "autoAttack": true}},
              {"behave": {"unit": 1, "team": 3, "autoAttack": true}}, {"seconds": 4}])");
    EXPECT_EQ(a->ActivityUnit()->TargetEnemy(), nullptr);
    EXPECT_EQ(b->ActivityUnit()->TargetEnemy(), nullptr);
    EXPECT_EQ(PunchSounds(), 0);
    EXPECT_FLOAT_EQ(Hp(a), startA);
    EXPECT_FLOAT_EQ(Hp(b), startB);
}

struct TargetCase {
    const char* name;
    int teamA, teamB;
    bool bDead, bPet;
    bool targets;
};

TEST_F(FigureBehaviourTest, WhoTargetsWhom) {
    const TargetCase cases[] = {
        {"no team against no team", 0, 0, false, false, true},
        {"same team", 2, 2, false, false, false},
        {"other teams", 1, 2, false, false, true},
        {"a team against no team", 2, 0, false, false, true},
        {"no team against a team", 0, 2, false, false, true},
        {"a dead one", 0, 0, true, false, false},
        {"a pet", 0, 0, false, true, false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        registry->ClearCacheObj();
        driver->RunFrames(1);
        game::Unit* a = SpawnUnit("Human", {-1, kStandY});
        game::Unit* b = SpawnUnit("Human", {1, kStandY}, true);
        driver->RunFrames(2);
        a->ActivityUnit()->SetTeam(c.teamA);
        b->ActivityUnit()->SetTeam(c.teamB);
        if (c.bDead) b->UpdateHp(0);
        if (c.bPet) a->Pets.emplace_back(b);
        a->ActivityUnit()->StartAutoAtk();
        driver->RunFrames(1);
        EXPECT_EQ(a->ActivityUnit()->TargetEnemy(), c.targets ? b : nullptr);
        // Never itself, whoever else there is.
        EXPECT_NE(a->ActivityUnit()->TargetEnemy(), a);
    }
}

TEST_F(FigureBehaviourTest, AtTheLockRangeItAttacksAndJustBeyondItWalksOnWithItsWeaponsStopped) {
    game::Unit* a = SpawnUnit("Human", {-2, kStandY});
    game::Unit* b = SpawnUnit("Human", {2, kStandY});  // both face right: b has its back to a
    game::ItemController* knife = SpawnItem("Knife", {-1.8f, 0.3f});
    Seconds(1);
    a->SetItemInHand(knife);
    game::ActivityUnit* activity = a->ActivityUnit();
    activity->StartAutoAtk();
    float dis = 0;
    ASSERT_EQ(registry->GetNearestEnemy(a, dis, {}, true, {}), b);
    activity->SetRangeAtk(dis, false);
    activity->AutoAttack();
    EXPECT_EQ(activity->TargetEnemy(), b);
    EXPECT_EQ(a->xDir, 1);  // towards b (the knife does not reach: it walks up)

    // A held item that reaches is used: it goes active (and fires by its own rules) and the
    // figure stands to use it.
    const float reach = knife->RangeUse;
    knife->RangeUse = dis + 1;
    activity->AutoAttack();
    EXPECT_TRUE(knife->Activity()->isActive);
    EXPECT_EQ(a->xDir, 0);
    knife->RangeUse = reach;

    activity->SetRangeAtk(dis - 0.01f, false);
    activity->AutoAttack();
    EXPECT_EQ(activity->TargetEnemy(), nullptr);
    EXPECT_FALSE(knife->Activity()->isActive);
    // b faces right and nobody is in its range: it walks on to the right.
    b->ActivityUnit()->SetRangeAtk(1, false);
    b->ActivityUnit()->StartAutoAtk();
    const float bx = b->PosMain().x;
    Seconds(1.5f);
    EXPECT_EQ(b->xDir, 1);
    EXPECT_GT(b->PosMain().x, bx + 0.5f);
    // Switched off it stands and puts its weapons down.
    int ended = 0;
    activity->EndAutoAtk.AddListener([&] { ++ended; });
    activity->StartAutoAtk();
    EXPECT_FALSE(activity->ReadyFight);
    EXPECT_EQ(a->xDir, 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(FigureBehaviourTest, PickUpTakesOnlyTheNearestThingInTheCircle) {
    struct Case {
        const char* name;
        bool nearIsBomb;
        bool takesNear, takesFar;
    };
    const Case cases[] = {
        {"a free weapon nearest", false, true, false},
        {"a bomb nearest, a free weapon a little farther", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry->ClearCacheObj();
        driver->RunFrames(1);
        game::Unit* human = SpawnUnit("Human", {0, kStandY});
        game::ItemController* nearItem = SpawnItem("Knife", {0.25f, 0.2f});
        game::ItemController* farItem = SpawnItem("BaseballBat", {1.0f, 0.2f});
        Seconds(1);
        if (c.nearIsBomb) nearItem->TypeWeapon = game::TypeWeapon::Bomb;
        human->ActivityUnit()->PickUpObj();
        EXPECT_EQ(nearItem->User() == human, c.takesNear);
        EXPECT_EQ(farItem->User() == human, c.takesFar);
    }
    // Nothing in the circle: nothing happens.
    registry->ClearCacheObj();
    driver->RunFrames(1);
    game::Unit* alone = SpawnUnit("Human", {0, kStandY});
    game::ItemController* away = SpawnItem("Knife", {4, 0.2f});
    Seconds(1);
    alone->ActivityUnit()->PickUpObj();
    EXPECT_EQ(away->User(), nullptr);
}

TEST_F(FigureBehaviourTest, TheLockRangeRingShowsAtItsSizeFollowsAndFadesOut) {
    game::Unit* human = SpawnUnit("Human", {0, kStandY});
    Seconds(0.5f);
    game::ActivityUnit* activity = human->ActivityUnit();
    EXPECT_EQ(activity->FxRangeAtk.Get(), nullptr);  // nothing shows at first
    activity->SetRangeAtk(3, true);
    EXPECT_FLOAT_EQ(activity->GetValueSliderRangeAtk(), 3);
    LineRenderer* ring = activity->FxRangeAtk.Get();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().localScale(), (Vec3{6, 6, 1}));  // diameter 6
    EXPECT_EQ(ring->startColor, activity->FxRangeAtkOn);
    EXPECT_LT(Vec2::Distance(ring->transform().position().xy(), human->PosMain()), 1e-3f);
    Seconds(2.25f);
    EXPECT_NEAR(ring->startColor.a, activity->FxRangeAtkOn.a / 2, 0.05f);
    Seconds(2.35f);
    EXPECT_EQ(activity->FxRangeAtk.Get(), nullptr);  // faded and back in its pool
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    // Hidden at once.
    activity->ShowFXRangeAtk(true);
    ASSERT_NE(activity->FxRangeAtk.Get(), nullptr);
    activity->ShowFXRangeAtk(false);
    EXPECT_EQ(activity->FxRangeAtk.Get(), nullptr);
}

TEST_F(FigureBehaviourTest, PopupHandlesActOnTheFigureAndItsTouchedPart) {
    game::Unit* human = SpawnUnit("Human", {0, kStandY});
    game::Unit* other = SpawnUnit("Human", {3, kStandY});
    Seconds(1);
    game::ActivityUnit* activity = human->ActivityUnit();
    game::BodyParts* head = nullptr;
    for (const Ref<game::BodyParts>& p : human->BodyParts())
        if (p->gameObject()->name == "Head") head = p.Get();
    ASSERT_NE(head, nullptr);

    activity->FreezeBodyParts(head);
    EXPECT_TRUE(head->rgBody->IsAllFrozen());
    activity->FreezeBodyParts(head);
    EXPECT_FALSE(head->rgBody->IsAllFrozen());

    // Weight and size go to the touched part, and only when it is this figure's.
    registry->lastTouched = head->gameObject();
    activity->SetWeightless(7);
    activity->Resize(1.5f, 0.5f);
    EXPECT_FLOAT_EQ(head->rgBody->mass(), 7);
    EXPECT_FLOAT_EQ(head->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(head->transform().localScale().y, 0.5f);
    registry->lastTouched = other->BodyParts().front()->gameObject();
    const float otherMass = other->BodyParts().front()->rgBody->mass();
    activity->SetWeightless(9);
    EXPECT_FLOAT_EQ(other->BodyParts().front()->rgBody->mass(), otherMass);

    activity->SetTeam(4);
    EXPECT_EQ(human->teamID, 4);
    activity->Flip();
    EXPECT_LT(human->xDirView(), 0);

    // The camera follows the torso, and the second press stops it.
    activity->ClickFollowCameraBattle();
    EXPECT_EQ(registry->camUnit.Get(), human);
    EXPECT_EQ(registry->camTarget.Get(), &human->rgMainMovement->transform());
    activity->ClickFollowCameraBattle();
    EXPECT_EQ(registry->camUnit.Get(), nullptr);
    EXPECT_EQ(registry->camTarget.Get(), nullptr);
}

TEST_F(FigureBehaviourTest, AFistStrikesOnlyInsideItsWindowAndNotATeamMate) {
    game::Unit* a = SpawnUnit("Human", {-0.45f, kStandY});
    game::Unit* b = SpawnUnit("Human", {0.45f, kStandY}, true);
    Seconds(1);
    game::Punch* fist = nullptr;
    for (game::Punch* p : a->gameObject()->GetComponentsInChildren<game::Punch>()) fist = p;
    ASSERT_NE(fist, nullptr);
    EXPECT_EQ(fist->MainBody(), a->ActivityUnit());
    game::BodyParts* torso = nullptr;
    for (const Ref<game::BodyParts>& p : b->BodyParts())
        if (p->gameObject()->name == "BodyUp") torso = p.Get();
    ASSERT_NE(torso, nullptr);
    Collider2D* target = torso->gameObject()->GetComponent<Collider2D>();
    ASSERT_NE(target, nullptr);
    const float start = b->currentHp;

    fist->ReadyFight = true;  // window open, but its figure does not fight
    fist->OnTriggerEnter2D(*target);
    EXPECT_FLOAT_EQ(b->currentHp, start);
    a->ActivityUnit()->StartAutoAtk();
    fist->ReadyFight = false;  // fighting, window shut
    fist->OnTriggerEnter2D(*target);
    EXPECT_FLOAT_EQ(b->currentHp, start);
    fist->ReadyFight = true;
    a->ActivityUnit()->SetTeam(5);
    b->ActivityUnit()->SetTeam(5);
    fist->OnTriggerEnter2D(*target);
    EXPECT_FLOAT_EQ(b->currentHp, start);  // a team mate
    b->ActivityUnit()->SetTeam(0);
    fist->OnTriggerEnter2D(*target);
    EXPECT_FLOAT_EQ(b->currentHp, start - fist->dmg());
    EXPECT_EQ(PunchSounds(), 1);
}

}  // namespace
}  // namespace bb::scenario
