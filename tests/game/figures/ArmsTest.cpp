#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"

namespace game {
namespace {

using bb::Vec2;
using bb::Vec3;

TEST(ArmsAim, TargetAngleLaysTheDownwardAxisAlongTheDirection) {
    struct Case {
        Vec3 difference;
        float angle;
    };
    const Case cases[] = {
        {{0, -1, 0}, 0},    // hanging down: no turn
        {{1, 0, 0}, 90},    // straight ahead
        {{-1, 0, 0}, -90},  // straight behind
        {{0, 1, 0}, 180},   // overhead
        {{1, -1, 0}, 45},   // down and ahead
        {{2, 2, 0}, 135},   // only the direction counts
        {{1, 0, 5}, 90},    // depth plays no part in the angle
    };
    Arms arms;
    for (const Case& c : cases) {
        arms.difference = c.difference;
        EXPECT_NEAR(arms.TargetAngle(), c.angle, 1e-3f) << c.difference.x << ", " << c.difference.y;
        // The downward axis of a body at that angle lies along the direction.
        Vec2 down = bb::Rotate({0, -1}, arms.TargetAngle());
        Vec2 dir = c.difference.xy().Normalized();
        EXPECT_NEAR(down.x, dir.x, 1e-4f);
        EXPECT_NEAR(down.y, dir.y, 1e-4f);
    }
}

TEST(ArmsAim, ZeroDirectionMeansNoPointing) {
    Arms arms;
    EXPECT_FALSE(arms.IsPointing()) << "free by default";
    arms.difference = {5e-6f, 5e-6f, 5e-6f};  // squared length below 1e-10
    EXPECT_FALSE(arms.IsPointing());
    arms.difference = {0, 0, 1e-4f};
    EXPECT_TRUE(arms.IsPointing());
}

TEST(ArmsAim, SpeedIsTheClampedFractionOfTheWrappedTurn) {
    Arms arms;
    arms.difference = {1, 0, 0};  // 90
    struct Case {
        float speed, from, to;
    };
    const Case cases[] = {
        {1, 0, 90},          // a whole turn per frame
        {0.5f, 0, 45},       // half of it
        {0.5f, 350, 400},    // +100 the short way round
        {0.5f, 300, 375},    // -210 wraps to +150
        {0.5f, -100, -185},  // -170 is already the short way
        {2, 10, 90},         // clamped to a whole step
        {-1, 10, 10},        // clamped to nothing
        {0, 10, 10},         // no speed, no turn
    };
    for (const Case& c : cases) {
        arms.speed = c.speed;
        EXPECT_NEAR(arms.NextRotation(c.from), c.to, 1e-3f) << "speed " << c.speed << " from " << c.from;
    }
}

class ArmsWorld : public bb::testing::PhysicsTest {
protected:
    // A weightless hand under a figure root facing right (+1) or left (-1).
    Arms* Hand(float facing, Vec3 difference, float speed = 1) {
        bb::GameObject* figure = bb::GameObject::Create("Figure");
        figure->transform().SetLocalScale({facing, 1, 1});
        bb::GameObject* hand = bb::GameObject::Create("HandR", &figure->transform());
        hand->transform().SetLocalPosition({0, 5, 0});
        auto* rb = hand->AddComponent<bb::Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0);
        hand->AddComponent<bb::BoxCollider2D>()->SetSize({0.2f, 0.8f});
        auto* arms = hand->AddComponent<Arms>();
        arms->difference = difference;
        arms->speed = speed;
        return arms;
    }
    static Vec2 Down(const Arms* arms) {
        return arms->transform().LocalToWorld().ApplyVector({0, -1}).Normalized();
    }
};

TEST_F(ArmsWorld, PointsAlongTheDirectionInTheFigureFacing) {
    struct Case {
        float facing;
        Vec3 difference;
        float worldRotation;
        Vec2 down;
    };
    const Case cases[] = {
        {1, {1, 0, 0}, 90, {1, 0}},
        {-1, {1, 0, 0}, -90, {-1, 0}},  // "ahead" is to the left for a figure facing left
        {1, {1, 1, 0}, 135, {0.7071f, 0.7071f}},
        {-1, {1, 1, 0}, -135, {-0.7071f, 0.7071f}},
        {-1, {0, -1, 0}, 0, {0, -1}},
    };
    for (const Case& c : cases) {
        Arms* arms = Hand(c.facing, c.difference);
        Step(3);  // first activation, then the turn is made by the next physics step
        ASSERT_EQ(arms->Rb(), arms->GetComponent<bb::Rigidbody2D>()) << "its own body when none is given";
        EXPECT_NEAR(WrappedTurn(c.worldRotation, arms->Rb()->rotation()), 0.0f, 0.05f)
            << "facing " << c.facing << " direction " << c.difference.x << ", " << c.difference.y;
        Vec2 down = Down(arms);
        EXPECT_NEAR(down.x, c.down.x, 1e-3f);
        EXPECT_NEAR(down.y, c.down.y, 1e-3f);
        bb::Destroy(arms->transform().parent()->gameObject());
        Step();
    }
}

TEST_F(ArmsWorld, TurnsAFractionPerFrameAndStopsWhenDisabled) {
    Arms* arms = Hand(1, {1, 0, 0}, 0.5f);
    Step(2);  // activated in the first frame, its first half turn made by the second frame's step
    EXPECT_NEAR(arms->Rb()->rotation(), 45.0f, 0.05f);
    Step();
    EXPECT_NEAR(arms->Rb()->rotation(), 67.5f, 0.05f);
    arms->SetEnabled(false);
    Step(3);
    EXPECT_NEAR(arms->Rb()->rotation(), 78.75f, 0.05f) << "only the step asked for before it went off";
}

TEST_F(ArmsWorld, ZeroDirectionLeavesTheArmFree) {
    Arms* arms = Hand(1, {0, 0, 0});
    auto* rb = arms->GetComponent<bb::Rigidbody2D>();
    rb->SetRotation(33);
    Step(4);
    EXPECT_NEAR(rb->rotation(), 33.0f, 0.01f);
}

TEST_F(ArmsWorld, GivenBodyIsKeptAndJointBreakObeysTheSwitch) {
    Arms* arms = Hand(1, {1, 0, 0});
    bb::Rigidbody2D* other = DynamicBox("Forearm", {4, 5});
    other->SetGravityScale(0);
    arms->rb = other;
    Step(3);
    EXPECT_EQ(arms->Rb(), other);
    EXPECT_NEAR(other->rotation(), 90.0f, 0.05f);

    auto snap = [&](bool disableOnBreak) {
        Arms* a = Hand(1, {1, 0, 0});
        a->IsDisableInBreakJoint = disableOnBreak;
        a->GetComponent<bb::Rigidbody2D>()->SetGravityScale(1);
        auto* hinge = a->gameObject()->AddComponent<bb::HingeJoint2D>();
        hinge->SetBreakForce(0.01f);
        return a;
    };
    Arms* asks = snap(true);
    Arms* keeps = snap(false);
    Step(3);
    EXPECT_FALSE(asks->enabled());
    EXPECT_TRUE(keeps->enabled());
}

}  // namespace
}  // namespace game
