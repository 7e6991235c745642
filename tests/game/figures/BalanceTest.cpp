#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "game/figures/Balance.h"

namespace game {
namespace {

using bb::Vec2;

TEST(BalanceTurn, WrapsTheDifferenceIntoTheNearHalfTurn) {
    struct Case {
        float resting, rotation, turn;
    };
    const Case cases[] = {
        {0, 350, 10},    // forward to 360, not back by 350
        {0, 190, 170},   // just past half a turn: still forward
        {0, 170, -170},  // and back just short of it
        {0, 180, 180},   // exactly half a turn goes forward
        {0, -180, 180},  // from either side
        {90, -90, 180},  // same with a resting angle
        {0, 370, -10},   // body angles keep their winding
        {10, 730, 0},    // two whole turns are no turn
        {0, -350, -10},  // a negative winding
        {-30, 20, -50},  // plain backward turn
        {45, 45, 0},     // already there
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WrappedTurn(c.resting, c.rotation), c.turn, 1e-3f)
            << "resting " << c.resting << " from " << c.rotation;
    // A difference a hair below a whole turn rounds up to 360: that is still no turn at all.
    EXPECT_NEAR(WrappedTurn(0, 1e-6f), 0.0f, 1e-5f);
    for (float r = -1000; r <= 1000; r += 7.3f) {
        float d = WrappedTurn(25, r);
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(BalanceTurn, StepTimesForceIsTheFractionTurned) {
    Balance b;
    b.restingAngle = 0;
    b.curForce = 750;  // 15 per 0.02 s step, clamped to a whole turn
    EXPECT_NEAR(b.NextRotation(350, 0.02f), 360, 1e-3f);
    EXPECT_NEAR(b.NextRotation(190, 0.02f), 360, 1e-3f);
    b.curForce = 25;  // half of the remaining angle per step
    EXPECT_NEAR(b.NextRotation(190, 0.02f), 275, 1e-3f);
    EXPECT_NEAR(b.NextRotation(40, 0.02f), 20, 1e-3f);
    b.curForce = 0;
    EXPECT_NEAR(b.NextRotation(40, 0.02f), 40, 1e-6f);
    b.curForce = -100;  // never pushes away from the resting angle
    EXPECT_NEAR(b.NextRotation(40, 0.02f), 40, 1e-6f);
}

TEST(BalanceTurn, SetForceSwitchesStrengthAndDragTogether) {
    Balance b;
    b.force = 300;
    b.SetForce(false);
    EXPECT_EQ(b.curForce, 0.0f);
    EXPECT_TRUE(b.isDarg);
    b.SetForce(true);
    EXPECT_EQ(b.curForce, 300.0f);
    EXPECT_FALSE(b.isDarg);
}

class BalanceWorld : public bb::testing::PhysicsTest {
protected:
    // A weightless plank carrying a balance, past its first activation.
    Balance* Part(float rotation, Vec2 at = {0, 5}) {
        bb::Rigidbody2D* rb = DynamicBox("Part", at, {0.3f, 1});
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0);
        rb->SetRotation(rotation);
        auto* balance = rb->gameObject()->AddComponent<Balance>();
        Step();
        return balance;
    }
    static float Rotation(const Balance* b) { return b->rb->rotation(); }
};

TEST_F(BalanceWorld, TakesItsOwnBodyAndSnapsToTheRestingAngleWithTheDefaultForce) {
    Balance* b = Part(350);
    ASSERT_EQ(b->rb.Get(), b->GetComponent<bb::Rigidbody2D>());
    EXPECT_EQ(b->curForce, 750.0f) << "on from the start";
    Step();
    EXPECT_NEAR(bb::DeltaAngle(Rotation(b), 0), 0.0f, 0.01f);
    b->restingAngle = 190 + 360;
    Step();
    EXPECT_NEAR(bb::DeltaAngle(Rotation(b), 190), 0.0f, 0.01f) << "a turn of +190 wraps to -170";
    // Anything a figure does is undone at the next step.
    b->rb->SetAngularVelocity(400);
    Step();
    EXPECT_NEAR(bb::DeltaAngle(Rotation(b), 190), 0.0f, 0.01f);
}

TEST_F(BalanceWorld, TurnsForwardPastHalfATurn) {
    // From 190 the resting angle 0 lies 170 ahead: half of that is 275, where turning back by
    // the raw difference would end at 95.
    Balance* b = Part(190);
    b->force = 25;
    b->SetForce(true);
    Step();
    EXPECT_NEAR(bb::DeltaAngle(Rotation(b), 275), 0.0f, 0.02f);
}

TEST_F(BalanceWorld, LowForceClosesAFractionOfTheAngleEachStep) {
    Balance* b = Part(40);
    b->force = 25;
    b->SetForce(true);
    for (float expected : {20.0f, 10.0f, 5.0f, 2.5f}) {
        Step();
        EXPECT_NEAR(Rotation(b), expected, 0.02f);
    }
}

TEST_F(BalanceWorld, DraggedPartKeepsItsRotationAndSnapsBackOnRelease) {
    Balance* b = Part(0);
    b->SetForce(false);
    b->rb->SetRotation(70);
    Step(5);
    EXPECT_NEAR(Rotation(b), 70.0f, 0.01f);
    b->SetForce(true);
    Step();
    EXPECT_NEAR(Rotation(b), 0.0f, 0.01f);
}

TEST_F(BalanceWorld, DisabledBalanceLeavesThePartAlone) {
    Balance* b = Part(30);
    b->SetEnabled(false);
    Step(3);
    EXPECT_NEAR(Rotation(b), 30.0f, 0.01f);
}

TEST_F(BalanceWorld, MirroredPartKeepsTheMirroredPose) {
    // A part of a figure facing left: its resting pose is the mirror image of the right-facing one.
    bb::GameObject* figure = bb::GameObject::Create("Figure");
    figure->transform().SetLocalScale({-1, 1, 1});
    bb::GameObject* leg = bb::GameObject::Create("Leg", &figure->transform());
    auto* rb = leg->AddComponent<bb::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    leg->AddComponent<bb::BoxCollider2D>()->SetSize({0.3f, 1});
    auto* b = leg->AddComponent<Balance>();
    b->restingAngle = 20;
    Step(2);
    EXPECT_NEAR(FacingRotation(*rb), 20.0f, 0.01f);
    EXPECT_NEAR(rb->rotation(), -20.0f, 0.01f) << "turned the mirrored way in the world";
    // Its foot end swings to the figure's front (to the left).
    Vec2 down = leg->transform().LocalToWorld().ApplyVector({0, -1});
    EXPECT_LT(down.x, -0.3f);
}

TEST_F(BalanceWorld, JointBreakSwitchesOffOnlyTheBalancesThatAskForIt) {
    auto hang = [&](float x, bool disableOnBreak) {
        bb::Rigidbody2D* rb = DynamicBox("Part", {x, 5}, {0.3f, 1});
        auto* hinge = rb->gameObject()->AddComponent<bb::HingeJoint2D>();
        hinge->SetAnchor({0, 0.5f});
        hinge->SetBreakForce(0.01f);  // snaps under its own weight
        auto* b = rb->gameObject()->AddComponent<Balance>();
        b->IsDisableInBreakJoint = disableOnBreak;
        return b;
    };
    Balance* asks = hang(0, true);
    Balance* keeps = hang(3, false);
    Step(3);
    EXPECT_FALSE(asks->enabled());
    EXPECT_TRUE(keeps->enabled());
}

// Two planks hinged end to end with a little play, standing on the ground, pushed sideways.
class StandingChain : public bb::testing::PhysicsTest {
protected:
    struct Chain {
        bb::Rigidbody2D* lower;
        bb::Rigidbody2D* upper;
    };
    Chain Build(float x, bool balanced) {
        Chain c;
        c.lower = DynamicBox("Legs", {x, 0.5f}, {0.3f, 1});
        c.upper = DynamicBox("Trunk", {x, 1.5f}, {0.3f, 1});
        auto* hinge = c.upper->gameObject()->AddComponent<bb::HingeJoint2D>();
        hinge->SetConnectedBody(c.lower);
        hinge->SetAnchor({0, -0.5f});
        hinge->SetUseLimits(true);
        hinge->SetLimits({-5, 5});
        if (balanced) c.upper->gameObject()->AddComponent<Balance>();
        c.upper->SetVelocity({0.8f, 0});
        return c;
    }
};

TEST_F(StandingChain, BalancedTrunkStaysUprightWhileAFreeOneFallsOver) {
    Ground(0, 60);
    Chain kept = Build(-10, true);
    Chain free = Build(10, false);
    float lowestKept = 1e9f, worstTilt = 0;
    for (int step = 0; step < 1500; ++step) {  // 30 s of 0.02 s steps
        Step();
        lowestKept = std::min(lowestKept, kept.upper->position().y);
        worstTilt = std::max(worstTilt, std::fabs(WrappedTurn(0, kept.upper->rotation())));
    }
    EXPECT_GT(lowestKept, 1.4f) << "the balanced trunk never sagged";
    // The shove tilts it a hair under or over a degree, by whether Box2D sweeps the first step.
    EXPECT_LT(worstTilt, 1.1f);
    EXPECT_GT(kept.upper->position().y, kept.lower->position().y + 0.9f) << "trunk still on top of the legs";
    EXPECT_LT(free.upper->position().y, 0.6f) << "the free chain lies on the ground";
}

}  // namespace
}  // namespace game
