/*
 * Exercises rigidbodies by stepping a small world and comparing positions, speeds and angles with
 * values worked out by hand. The cases up to the last share a fixture: they place bodies, change a
 * setting and advance with Step or Seconds, and the expected numbers take a step as 0.02 s, so 50
 * steps make one second. A position can be read from the body or from the transform, and several
 * cases check that both agree after falling, teleporting or moving with a parent. The last case
 * builds its own Engine and PhysicsWorld, because there the order of construction is the thing
 * tested.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics2D.h"

namespace bb::testing {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, BoxesFallAndComeToRestOnTheGround) {
    Ground();
    // A unit box has its centre half a unit above what it rests on. With the ground's top at 0
    // this one settles at 0.5 and the stacked one at 0.5 + 1 = 1.5; the sideways offset of 0.1 is
    // small enough for the upper box to stay on.
    Rigidbody2D* box = DynamicBox("Box", {0, 5});
    Rigidbody2D* ball = Ball("Ball", {3, 8}, 0.25f);
    Rigidbody2D* stacked = DynamicBox("Stacked", {0.1f, 7});

    Step(1);
    EXPECT_LT(box->transform().position().y, 5.0f) << "the transform follows the body";
    Seconds(4);
    EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(stacked->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(ball->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(box->velocity().Length(), 0.0f, 0.05f);
    // The bodies are already at rest, but Box2D lets a body sleep only after it has been still for
    // a while.
    Seconds(2);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_NEAR(box->transform().position().y, box->position().y, 1e-5f);

    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
    box->AddForce({0, 500}, ForceMode2D::Impulse);
    Step(5);
    EXPECT_GT(box->position().y, 2.0f);
}

TEST_F(BodyTest, SettingTheTransformTeleportsTheBody) {
    Rigidbody2D* box = DynamicBox("Box", {0, 50});
    Step(10);
    // After ten steps the speed is about -9.81 * 0.2 = -1.96. The step after the teleport adds
    // gravity first and then moves, so y ends near 10 + (-1.96 - 0.196) * 0.02 = 9.957. A teleport
    // that cleared the velocity would give 9.996 and fail.
    Vec2 velocity = box->velocity();
    box->transform().SetPosition(Vec2{10, 10});
    EXPECT_EQ(box->position(), (Vec2{10, 10})) << "a pending move reads as the body's position";
    Step(1);
    EXPECT_NEAR(box->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(box->position().y, 10.0f + (velocity.y - 9.81f * 0.02f) * 0.02f, 1e-3f) << "velocity is kept";

    // Moving a plain parent moves the body with it.
    GameObject* holder = GameObject::Create("Holder");
    Rigidbody2D* child = DynamicBox("Child", {0, 0});
    // With gravity off, the movement seen below comes from the holder alone. Holder and child both
    // start at the origin, so the child must land exactly where the holder goes, and turning the
    // holder spins it on the spot.
    child->SetGravityScale(0);
    child->transform().SetParent(&holder->transform());
    holder->transform().SetPosition(Vec2{-5, 3});
    Step(1);
    EXPECT_NEAR(child->position().x, -5.0f, 1e-4f);
    EXPECT_NEAR(child->position().y, 3.0f, 1e-4f);

    holder->transform().SetRotation(90);
    Step(1);
    EXPECT_NEAR(child->rotation(), 90.0f, 1e-3f);
}

TEST_F(BodyTest, NestedBodiesWriteBackParentsFirst) {
    // A falling body whose child is another body: the child must not be dragged twice.
    Rigidbody2D* parent = DynamicBox("Parent", {0, 10});
    Rigidbody2D* child = DynamicBox("Child", {3, 10});
    child->transform().SetParent(&parent->transform());
    child->SetGravityScale(0);
    // Half a second drops the parent by about 1.28, to 8.72. If the child's transform were written
    // first and the parent's afterwards, the parent's write would pull the child down by the same
    // amount.
    Step(25);
    EXPECT_NEAR(child->transform().position().y, 10.0f, 1e-3f) << "the child has no gravity";
    EXPECT_NEAR(child->position().y, 10.0f, 1e-3f);
    EXPECT_LT(parent->position().y, 9.0f);
}

TEST_F(BodyTest, ConstraintsFreezeAxesInAnyCombination) {
    Rigidbody2D* fx = DynamicBox("FreezeX", {0, 10});
    fx->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    Rigidbody2D* fy = DynamicBox("FreezeY", {5, 10});
    fy->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    Rigidbody2D* fr = DynamicBox("FreezeRotation", {10, 10});
    fr->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    Rigidbody2D* all = DynamicBox("FreezeAll", {15, 10});
    all->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Rigidbody2D* pin = DynamicBox("FreezePosition", {20, 10});
    pin->SetConstraints(RigidbodyConstraints2D::FreezePosition);

    for (int i = 0; i < 50; ++i) {
        for (Rigidbody2D* rb : {fx, fy, fr, all, pin}) {
            // Force and torque go in anew before each step, so the frozen axes are tested against
            // a steady load. Gravity supplies the load along y: fx falls about 5 units in this
            // second, from 10 to 5, which is below the limit of 6.
            rb->AddForce({40, 0});
            rb->AddTorque(5);
        }
        Step(1);
    }
    EXPECT_NEAR(fx->position().x, 0.0f, 0.01f);
    EXPECT_LT(fx->position().y, 6.0f) << "it still falls";
    EXPECT_NEAR(fy->position().y, 10.0f, 0.01f);
    EXPECT_GT(fy->position().x, 10.0f);
    EXPECT_NEAR(fr->rotation(), 0.0f, 1e-3f);
    EXPECT_GT(fr->position().x, 15.0f);
    EXPECT_EQ(all->position(), (Vec2{15, 10}));
    EXPECT_TRUE(all->IsAllFrozen());
    EXPECT_FALSE(pin->IsAllFrozen());
    EXPECT_NEAR(pin->position().x, 20.0f, 0.01f);
    EXPECT_NEAR(pin->position().y, 10.0f, 0.01f);
    EXPECT_GT(std::fabs(pin->angularVelocity()), 10.0f) << "a pinned body still turns";

    // Unfreezing hands the body back to gravity; a teleport moves a frozen axis.
    all->SetConstraints(RigidbodyConstraints2D::None);
    // fx still has its X constraint here, so the teleport has to move the place where it is held
    // from 0 to 2, or the next steps would pull it back.
    fx->transform().SetPosition(Vec2{2, 0});
    Step(10);
    EXPECT_LT(all->position().y, 9.9f);
    EXPECT_NEAR(fx->position().x, 2.0f, 0.01f);
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStep) {
    Rigidbody2D* mover = DynamicBox("Mover", {0, 0});
    mover->SetBodyType(RigidbodyType2D::Kinematic);
    // Covering (1, 2) in one 0.02 s step equals 50 and 100 units per second. If that speed stayed
    // on the body, it would travel the same distance again in the next step, hence the check for
    // zero velocity.
    mover->MovePosition({1, 2});
    mover->MoveRotation(45);
    Step(1);
    EXPECT_NEAR(mover->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(mover->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(mover->rotation(), 45.0f, 1e-3f);
    EXPECT_EQ(mover->velocity(), (Vec2{0, 0})) << "the move does not leave it drifting";

    // A dynamic body reaches the point too (gravity taken into account).
    Rigidbody2D* dynamic = DynamicBox("Dynamic", {10, 0});
    // One step of gravity lowers a body by 9.81 * 0.02 * 0.02 = 0.0039, more than the tolerance of
    // 0.001, so a move that ignored gravity would fail here.
    dynamic->MovePosition({11, 0});
    Step(1);
    EXPECT_NEAR(dynamic->position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(dynamic->position().y, 0.0f, 1e-3f);
}

TEST_F(BodyTest, MassAndForcesUseUnityUnits) {
    Rigidbody2D* light = DynamicBox("Light", {0, 0});
    Rigidbody2D* heavy = DynamicBox("Heavy", {0, 50});
    light->SetGravityScale(0);
    heavy->SetGravityScale(0);
    heavy->SetMass(4);
    EXPECT_FLOAT_EQ(heavy->mass(), 4.0f);
    // An impulse changes the velocity at once by impulse over mass, so it can be read without a
    // step: 10 / 1 = 10 for the light box and 10 / 4 = 2.5 for the heavy one.
    light->AddForce({10, 0}, ForceMode2D::Impulse);
    heavy->AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(light->velocity().x, 10.0f, 1e-4f);
    EXPECT_NEAR(heavy->velocity().x, 2.5f, 1e-4f);
    EXPECT_NEAR(heavy->inertia(), 4.0f / 6.0f, 1e-4f) << "a unit box of mass m has inertia m/6";

    light->SetAngularVelocity(90);
    EXPECT_NEAR(light->angularVelocity(), 90.0f, 1e-3f);
    Step(50);
    EXPECT_NEAR(light->rotation(), 90.0f, 5.0f) << "one second at 90 deg/s, slowed a little by angular drag";
    Vec2 back = light->GetRelativePoint(light->GetPoint({3, 4}));
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);
}

TEST_F(BodyTest, ScalingAnObjectRebuildsItsShape) {
    Ground();
    Rigidbody2D* box = DynamicBox("Box", {0, 3});
    Seconds(2);
    EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
    // The box grows about its centre at y 0.5, so its lower half, now 1 high, starts 0.5 deep in
    // the ground. The following two seconds give the contact solver time to push it up to 1.0.
    box->transform().SetLocalScale({2, 2, 1});
    Seconds(2);
    EXPECT_NEAR(box->position().y, 1.0f, 0.05f) << "a twice as large box rests twice as high";
    EXPECT_FLOAT_EQ(box->mass(), 1.0f) << "the set mass stays";
}

TEST_F(BodyTest, DisablingAndSimulatedStopTheBody) {
    Rigidbody2D* box = DynamicBox("Box", {0, 10});
    box->SetSimulated(false);
    Step(20);
    EXPECT_EQ(box->position(), (Vec2{0, 10}));
    box->SetSimulated(true);
    Step(5);
    EXPECT_LT(box->position().y, 10.0f);

    // Deactivating removes the Box2D body without waiting for a step, and reactivating makes one
    // again with the collider attached. A pointer taken from body() must therefore not be kept
    // across the change.
    box->gameObject()->SetActive(false);
    EXPECT_EQ(box->body(), nullptr);
    EXPECT_TRUE(physics.bodies().empty());
    box->gameObject()->SetActive(true);
    EXPECT_NE(box->body(), nullptr);
    EXPECT_EQ(box->attachedColliderCount(), 1);
}

TEST(PhysicsWorldTest, AdoptsComponentsMadeBeforeIt) {
    Engine engine;
    GameObject* go = GameObject::Create("Early");
    go->transform().SetPosition(Vec2{0, 4});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(rb->body(), nullptr);
    {
        // The fixture is not used because it already comes with a world, and here the components
        // have to exist first. The inner scope ends this world before the engine, which leaves the
        // component alive without one.
        PhysicsWorld physics(engine);
        EXPECT_NE(rb->body(), nullptr);
        EXPECT_EQ(rb->attachedColliderCount(), 1);
        engine.RunFrames(10, 0.02f);
        EXPECT_LT(rb->position().y, 4.0f);
    }
    // The world is gone: the component is inert and the engine tears down safely.
    EXPECT_EQ(rb->body(), nullptr);
    engine.RunFrames(2, 0.02f);
}

}  // namespace
}  // namespace bb::testing
