/*
 * Checks that the time scale stops or slows physics by changing how many fixed steps run, not how
 * a step moves a body.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/core/Time.h"

namespace bb::testing {
namespace {

class TimeScaleTest : public PhysicsTest {};

TEST_F(TimeScaleTest, ZeroFreezesTheWorldAndAFifthSlowsIt) {
    Rigidbody2D* box = DynamicBox("Box", {0, 100});
    engine.time().timeScale = 0;
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_EQ(physics.stepCount(), 0);
    EXPECT_EQ(box->position(), (Vec2{0, 100}));

    engine.time().timeScale = 0.2f;
    engine.RunFrames(60, 1.0f / 60);  // a real second: a fifth of a second of physics
    // 1 s at scale 0.2 gives 0.2 s, or 10 steps of 0.02 s.
    EXPECT_EQ(physics.stepCount(), 10);
    float slowFall = 100 - box->position().y;

    engine.time().timeScale = 1;
    Rigidbody2D* reference = DynamicBox("Reference", {5, 100});
    engine.RunFrames(12, 1.0f / 60);  // 0.2 s
    EXPECT_NEAR(slowFall, 100 - reference->position().y, 1e-3f) << "the same motion, stretched in real time";
    // The formula gives 0.196; moving in whole steps falls slightly further, hence the wide
    // tolerance.
    EXPECT_NEAR(slowFall, 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
}

}  // namespace
}  // namespace bb::testing
