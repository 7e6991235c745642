/*
 * Checks helpers for explosion forces, impact damage, aiming a transform along a direction and
 * testing layer masks. The fixture owns an engine with a physics world and makes weightless
 * bodies, so that changes in velocity come from the helper under test. Expected results are worked
 * out by hand from mass, speed and distance.
 */
#include "game/util/PhysicsHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {
namespace {

class PhysicsHelpersTest : public ::testing::Test {
protected:
    // With the default mass of 1, an impulse equals the change in velocity, so the tests can read
    // it straight from the body.
    bb::Rigidbody2D* Body(bb::Vec2 at, float mass = 1) {
        bb::GameObject* go = bb::GameObject::Create("Body");
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<bb::Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(mass);
        return rb;
    }
    // Must be declared before physics, which is constructed from it; members are destroyed in
    // reverse order, so the engine also outlives the world.
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
};

TEST_F(PhysicsHelpersTest, ExplosionPushesAwayScaledByCappedDistance) {
    struct Case {
        bb::Vec2 body;
        float upward;
        bb::Vec2 impulse;
    };
    // The force is scaled by the distance, capped at 1: at 0.5 units 10 becomes 5, at 3 units it
    // stays 10. The modifier is added to the vertical offset first, so a body at (2, 0) with 2
    // counts as (2, 2) and gets 10 along the diagonal, about 7.07 per axis. At (0, -1) with 1 the
    // offset becomes zero, leaving no direction and no push.
    const Case cases[] = {
        {{3, 0}, 0, {10, 0}},                                       // far: full force
        {{0.5f, 0}, 0, {5, 0}},                                     // half a unit away: half
        {{0, -2}, 0, {0, -10}},                                     // below: pushed down
        {{2, 0}, 2, {10 / std::sqrt(2.0f), 10 / std::sqrt(2.0f)}},  // lifted by the modifier
        {{0, 0}, 0, {0, 0}},                                        // at the centre: no direction
        {{0, -1}, 1, {0, 0}},                                       // lifted exactly onto the centre
    };
    for (const Case& c : cases) {
        bb::Rigidbody2D* rb = Body(c.body);
        AddExplosionForce(rb, 10, {0, 0}, c.upward, bb::ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, c.impulse.x, 1e-4f) << c.body.x << "," << c.body.y;
        EXPECT_NEAR(rb->velocity().y, c.impulse.y, 1e-4f) << c.body.x << "," << c.body.y;
    }
    bb::Rigidbody2D* pushed = Body({4, 0});
    // Without a mode the push is a continuous force, so the velocity is still zero right after the
    // call. One frame of 0.02 seconds then gives 50 * 0.02 = 1.
    AddExplosionForce(pushed, 50, {0, 0});  // a force acts over the next step
    EXPECT_EQ(pushed->velocity(), (bb::Vec2{0, 0}));
    engine.Frame(0.02f);
    EXPECT_NEAR(pushed->velocity().x, 50 * 0.02f, 1e-4f);
    // A null body must be tolerated; the test passes if the call returns.
    AddExplosionForce(nullptr, 10, {0, 0});
}

TEST_F(PhysicsHelpersTest, DamageFromContactSpeedAndMomentum) {
    bb::Collision2D contact;
    contact.relativeVelocity = {3, 4};
    // The contact speed is the length of (3, 4), which is 5, and the factor 2 makes it 10.
    EXPECT_FLOAT_EQ(DmgWithCollisionF(2, contact), 10.0f);

    bb::Rigidbody2D* a = Body({0, 0}, 2);
    bb::Rigidbody2D* b = Body({5, 0}, 3);
    a->SetVelocity({0, 4});
    b->SetVelocity({-1, 0});
    // Factor times mass times speed: 0.5 * 2 * 4 = 4. The second body adds 0.5 * 3 * 1 = 1.5,
    // using speed without its sign, and a null body counts as 0.
    EXPECT_FLOAT_EQ(DmgWithF(0.5f, a), 4.0f);
    EXPECT_FLOAT_EQ(DmgWithF(0.5f, a, b), 4.0f + 1.5f);
    EXPECT_FLOAT_EQ(DmgWithF(0.5f, nullptr), 0.0f);
}

TEST_F(PhysicsHelpersTest, RotateDirectionPointsTheRightAxis) {
    bb::GameObject* bullet = bb::GameObject::Create("Bullet");
    // The directions need not have length 1, and straight down is expected as 270, not as -90.
    const std::pair<bb::Vec2, float> cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 1}, 135}, {{0, -2}, 270}};
    for (auto [direction, degrees] : cases) {
        RotateDirection2D(bullet->transform(), direction);
        EXPECT_NEAR(bullet->transform().rotation(), degrees, 1e-3f);
        bb::Vec2 right = bullet->transform().right();
        EXPECT_NEAR(right.x, direction.Normalized().x, 1e-4f);
        EXPECT_NEAR(right.y, direction.Normalized().y, 1e-4f);
    }
    EXPECT_TRUE(Contains(1 << 6, 6));
}

}  // namespace
}  // namespace game
