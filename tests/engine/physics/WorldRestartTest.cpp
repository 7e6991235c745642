// Starting Box2D afresh: a world that held other bodies before steps, once restarted, exactly as a
// world that never held them, and the bodies keep their motion through the restart.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestKit.h"

namespace bb::testing {
namespace {

class WorldRestartTest : public PhysicsTest {
protected:
    // A leaning pile of boxes and balls on the ground (made in the current engine), stepped for
    // three seconds after a restart.
    std::vector<Vec2> PileAfterRestart(PhysicsWorld& world, Engine& frames) {
        std::vector<Rigidbody2D*> pile;
        for (int i = 0; i < 12; ++i) {
            const Vec2 at{0.13f * static_cast<float>(i % 3), 0.6f + 1.05f * static_cast<float>(i)};
            pile.push_back(i % 4 == 3 ? Ball("Ball", at, 0.45f) : DynamicBox("Box", at));
        }
        world.Restart();
        frames.RunFrames(150, 0.02f);
        std::vector<Vec2> out;
        for (Rigidbody2D* rb : pile) {
            out.push_back(rb->position());
            out.push_back({rb->rotation(), rb->angularVelocity()});
        }
        return out;
    }
};

TEST_F(WorldRestartTest, AWorldThatHeldOtherBodiesStepsAsAFreshOneOnceRestarted) {
    Ground();
    // History: bodies that come, touch and go leave their mark in Box2D's tree and lists.
    for (int round = 0; round < 3; ++round) {
        std::vector<Rigidbody2D*> passing;
        for (int i = 0; i < 15; ++i) passing.push_back(Ball("Passing", {-6.0f + 0.9f * i, 1.0f + round}, 0.4f));
        Step(20);
        for (Rigidbody2D* rb : passing) Destroy(rb->gameObject());
        Step(1);
    }
    const std::vector<Vec2> used = PileAfterRestart(physics, engine);

    std::vector<Vec2> fresh;
    {
        Engine other;
        PhysicsWorld otherPhysics{other};
        Ground();
        fresh = PileAfterRestart(otherPhysics, other);
    }
    ASSERT_EQ(used.size(), fresh.size());
    for (size_t i = 0; i < used.size(); ++i) {
        EXPECT_EQ(used[i].x, fresh[i].x) << "value " << i;
        EXPECT_EQ(used[i].y, fresh[i].y) << "value " << i;
    }
}

TEST_F(WorldRestartTest, BodiesKeepTheirPosesAndMotionThroughARestart) {
    Ground();
    Rigidbody2D* box = DynamicBox("Box", {0, 3});
    Rigidbody2D* ball = Ball("Ball", {2, 1});
    ball->SetVelocity({3, 4});
    box->SetAngularVelocity(90);
    Step(12);
    const Vec2 at = box->position(), speed = box->velocity(), ballAt = ball->position();
    const float turn = box->angularVelocity(), angle = box->rotation();
    physics.Restart();
    EXPECT_EQ(box->position(), at);
    EXPECT_EQ(ball->position(), ballAt);
    EXPECT_EQ(box->velocity(), speed);
    EXPECT_NEAR(box->angularVelocity(), turn, 1e-3f);
    EXPECT_NEAR(box->rotation(), angle, 1e-3f);
    Step(60);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "the ball still lands on the ground";
}

}  // namespace
}  // namespace bb::testing
