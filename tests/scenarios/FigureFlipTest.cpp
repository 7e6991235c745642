// Turning round: Flip mirrors the body around the torso, keeps what the hands hold and switches to
// the joint limits of the other facing; a figure spawned facing left starts with the left limits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Grabbing.h"
#include "game/figures/HandItem.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

// A stick the hand holds the way items do: welded by the grabber, parented to the hand.
class Stick : public game::HandItem {
    BB_COMPONENT(Stick)
public:
    static void Reflect(TypeBuilder<Stick>& t) { t.Base<game::HandItem>(); }
    // The item does its own attaching here. Hand is stored first because SetParent reads it, and
    // the stick is moved onto the grabbing hand before HoldingItem ties the two together. The last
    // call keeps the stick's collider from pushing against the body that carries it.
    void OnPickup(game::Unit* user, game::Grabbing* grabbing) override {
        Hand = &grabbing->transform();
        transform().SetPosition(grabbing->transform().position());
        grabbing->HoldingItem(gameObject());
        transform().SetParent(Hand.Get(), true);
        user->IgnoreCollisionsWithBodys(GetComponent<BoxCollider2D>());
    }
    // Only counts, so a test can tell that a turn reached the held item exactly once.
    void FlipWithUser(game::Unit*) override { ++flips; }
    int flips = 0;
};

class FigureFlipTest : public FigureScenario {
protected:
    Stick* MakeStick() {
        GameObject* go = GameObject::Create("Stick");
        go->layer = 9;
        go->AddComponent<Rigidbody2D>()->SetMass(0.3f);
        go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.06f});
        return go->AddComponent<Stick>();
    }
    // Every facing-dependent joint carries the limits of the figure's current facing.
    static void ExpectFacingLimits(const game::Unit& unit) {
        const bool right = unit.xDirView() > 0;
        // The angle pairs store the upper limit in x and the lower in y, so a pair of {30, -10}
        // must appear on the joint as min -10 and max 30.
        auto check = [](const std::vector<Ref<HingeJoint2D>>& joints, Vec2 limits) {
            // An empty list would pass the loop without checking a joint. The assertion leaves
            // only this lambda, so the other two groups are still checked.
            ASSERT_FALSE(joints.empty());
            for (const auto& j : joints) {
                EXPECT_FLOAT_EQ(j->limits().min, limits.y);
                EXPECT_FLOAT_EQ(j->limits().max, limits.x);
            }
        };
        check(unit.ArmJoints, right ? unit.AngleArmR : unit.AngleArmL);
        check(unit.LegJoints, right ? unit.AngleLegR : unit.AngleLegL);
        check(unit.FootJoints, right ? unit.AngleFootR : unit.AngleFootL);
    }
};

TEST_F(FigureFlipTest, FlipMirrorsAroundTheTorsoAndKeepsHeldItems) {
    game::Unit* unit = SpawnUnit("Human", {0.5f, kStandY});
    Seconds(1);
    Stick* stick = MakeStick();
    unit->SetItemInHand(stick);
    ASSERT_EQ(unit->itemsInRightHand.size(), 1u);
    Seconds(1);
    ExpectFacingLimits(*unit);

    // Read before the flip, because the flip moves the root and the parts. The positions below are
    // keyed by object name, which relies on part names being unique within a figure.
    const Vec2 torso = unit->PosMain();
    std::map<std::string, Vec2> before;
    for (const auto& ref : unit->bodyParts)
        before[ref->gameObject()->name] = ref->transform().position().xy();
    unit->Flip();

    // No frame runs between Flip and these checks, so the whole turn has to be finished when the
    // call returns.
    EXPECT_EQ(unit->xDirView(), -1);
    EXPECT_NEAR(unit->transform().position().x, torso.x, 1e-4) << "the root moved to the torso";
    EXPECT_NEAR(unit->transform().position().y, torso.y, 1e-4);
    for (const auto& ref : unit->bodyParts) {
        const std::string& name = ref->gameObject()->name;
        Vec2 now = ref->transform().position().xy();
        // With the torso at x 0.5, a part that was at 0.7 must land at 2 * 0.5 - 0.7 = 0.3. Height
        // must not change.
        EXPECT_NEAR(now.x, 2 * torso.x - before[name].x, 1e-3) << name << " mirrored around the torso";
        EXPECT_NEAR(now.y, before[name].y, 1e-3) << name;
        EXPECT_EQ(ref->transform().parent(), &unit->transform()) << name;
    }
    ExpectFacingLimits(*unit);
    EXPECT_EQ(stick->flips, 1);
    ASSERT_EQ(unit->itemsInRightHand.size(), 1u);
    EXPECT_EQ(unit->itemsInRightHand[0].Get(), stick);
    EXPECT_EQ(stick->transform().parent(), stick->Hand.Get()) << "back in the hand";
    EXPECT_EQ(unit->grabbingR->currentlyHolding.Get(), stick->gameObject());

    Seconds(2);
    Vec2 hand = unit->grabbingR->transform().position().xy();
    // Two seconds of simulation would let a stick that is parented but no longer welded drift off,
    // so this checks the joint as well as the hierarchy.
    EXPECT_LT(Vec2::Distance(stick->transform().position().xy(), hand), 0.2f) << "still held after the turn";
    Json u = UnitEntry(unit->id);
    EXPECT_EQ(u["facing"], -1);
    EXPECT_GT(unit->head->position().y, unit->rgMainMovement->position().y + 0.2f) << "still standing";

    // Turning back must restore the right-hand limits, and the count of 2 shows the item is told
    // about each turn.
    unit->Flip();
    EXPECT_EQ(unit->xDirView(), 1);
    ExpectFacingLimits(*unit);
    EXPECT_EQ(stick->flips, 2);
}

TEST_F(FigureFlipTest, ASpawnFacingLeftHasTheLeftLimits) {
    game::Unit* unit = SpawnUnit("Soldier", {0, kStandY}, true);
    Seconds(0.5f);
    EXPECT_EQ(unit->xDirView(), -1);
    ExpectFacingLimits(*unit);
    Seconds(3);
    EXPECT_GT(unit->head->position().y, unit->rgMainMovement->position().y + 0.2f) << "stands facing left";
    EXPECT_EQ(UnitEntry(unit->id)["facing"], -1);
}

TEST_F(FigureFlipTest, AttackingAnEnemyBehindTurnsTheFigure) {
    game::Unit* unit = SpawnUnit("Human", {1, kStandY});
    game::Unit* enemy = SpawnUnit("Zombie", {-1, kStandY});
    Seconds(1);
    // The enemy stands at x -1 behind a figure at x 1 that faces right, and the 2 passed is the
    // gap between them. No frame follows, so both the turn and the walking direction must be set
    // inside this call.
    unit->ReadyAttack(enemy, 2);
    EXPECT_EQ(unit->xDirView(), -1);
    EXPECT_EQ(unit->xDir, -1) << "too far to punch: it walks towards the enemy";
    ExpectFacingLimits(*unit);
}

// A limb that broke off lies where it fell when the figure turns; the corpse's removal still takes
// it along, so nothing of the figure outlives it.
TEST_F(FigureFlipTest, ALimbCutOffBeforeAFlipGoesWithTheCorpse) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    // Looked up while the arm still hangs under the figure, since after the flip it is no longer a
    // descendant of the root.
    Transform* armT = unit->transform().Find("ArmUpR");
    ASSERT_TRUE(armT);
    game::BodyParts* arm = armT->gameObject()->GetComponent<game::BodyParts>();
    arm->UpdateHP(0);  // dies and drops off
    Seconds(0.5f);
    unit->Flip();
    Seconds(0.5f);
    // Needed for the test to mean anything: a limb still under the root would go with it anyway.
    ASSERT_FALSE(arm->transform().IsChildOf(&unit->transform())) << "the flip left the limb behind";
    // The reference tests false once its object is destroyed, which the raw arm pointer could not
    // show.
    Ref<GameObject> limb = arm->gameObject();
    unit->UpdateHp(0);
    Seconds(0.5f);
    unit->SetUnActiveDelay();  // what the corpse timer calls after 120 s
    Seconds(0.2f);
    EXPECT_FALSE(limb) << "the cut-off limb went with its corpse";
    int pieces = 0;
    // Searches the whole engine rather than the figure's children, so a detached piece left in the
    // world is counted too.
    host->engine().ForEachObject([&](GameObject& go) { pieces += go.GetComponent<game::BodyParts>() != nullptr; });
    EXPECT_EQ(pieces, 0);
}

}  // namespace
}  // namespace bb::scenario
