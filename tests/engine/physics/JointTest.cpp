/*
 * Runs the joint components in a stepped world: hinge limits and motors, mirrored and resized
 * bodies, breaking, loss of the connected body, and a held pose for the other joint kinds. A joint
 * is added to an object that already has its body, then set up before the next step; a joint with
 * no connected body is tied to the world. Most checks read the simulated positions, angles and
 * forces, with tolerances for what the solver leaves over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace bb::testing {
namespace {

// Sits on the same object as the joint to receive its break event. The joint's state is copied
// during the call, because the joint component is gone once the frame ends.
class BreakRecorder final : public Component {
public:
    void OnJointBreak2D(Joint2D& joint) override {
        ++breaks;
        last = &joint;
        removed = joint.broken() && !joint.isLive();
    }
    int breaks = 0;
    // Only good for comparing addresses after the frame, not for reading through.
    Joint2D* last = nullptr;
    bool removed = false;
};

class JointTest : public PhysicsTest {
protected:
    // Links of 0.2 x 1 hanging down from the world at `top`, each hinged to the one above.
    std::vector<HingeJoint2D*> Chain(Vec2 top, int links, JointAngleLimits2D limits) {
        std::vector<HingeJoint2D*> joints;
        Rigidbody2D* previous = nullptr;
        for (int i = 0; i < links; ++i) {
            // Laid out sideways, so it has to swing down.
            Rigidbody2D* link = DynamicBox("Link" + std::to_string(i), top + Vec2{0.5f + i, 0}, {1, 0.2f});
            auto* hinge = link->gameObject()->AddComponent<HingeJoint2D>();
            hinge->SetAnchor({-0.5f, 0});
            // Null for the first link, which pins it to the world.
            hinge->SetConnectedBody(previous);
            // The first link gets no limits: it has to turn about 90 degrees from its sideways
            // start, which limits such as -20 to 20 would prevent.
            if (previous) {
                hinge->SetUseLimits(true);
                hinge->SetLimits(limits);
            }
            joints.push_back(hinge);
            previous = link;
        }
        return joints;
    }
};

TEST_F(JointTest, HingeChainHangsWithinItsLimits) {
    auto chain = Chain({0, 10}, 6, {-20, 20});
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        Step(1);
        // Starts at 1 because the first hinge is free. The worst angle is kept over all 200 steps,
        // so a brief overshoot during the swing counts as well.
        for (size_t k = 1; k < chain.size(); ++k) worst = std::max(worst, std::fabs(chain[k]->jointAngle()));
    }
    EXPECT_LT(worst, 22.0f) << "no link bends past its limits";
    Vec2 end = chain.back()->attachedRigidbody()->position();
    // Hanging straight, the centre of the sixth link would be 5.5 below the pin; one unit is
    // enough to show the swing.
    EXPECT_LT(end.y, 10.0f - 1.0f) << "the chain swung down";
    Vec2 anchor = chain.front()->attachedRigidbody()->GetRelativePoint({-0.5f, 0});
    EXPECT_NEAR(anchor.x, 0.0f, 0.02f) << "the first link stays pinned to the world";
    EXPECT_NEAR(anchor.y, 10.0f, 0.02f);
}

TEST_F(JointTest, LimitsAndMotorChangeAtRunTime) {
    Rigidbody2D* base = DynamicBox("Base", {0, 0});
    base->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* arm = DynamicBox("Arm", {1, 0}, {1, 0.2f});
    // Without gravity only the motor and the limits decide where the arm stops.
    arm->SetGravityScale(0);
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(base);
    hinge->SetAnchor({-0.5f, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90, 1000});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-10, 45});
    // At 90 degrees a second the limit of 45 is reached in half a second; the rest of the time
    // shows that the arm stays there.
    Seconds(2);
    EXPECT_NEAR(hinge->jointAngle(), 45.0f, 1.0f) << "the motor drives it to the upper limit";
    hinge->SetLimits({-10, 60});
    Seconds(1);
    EXPECT_NEAR(hinge->jointAngle(), 60.0f, 1.0f);
    hinge->SetMotor({-90, 1000});
    hinge->SetLimits({-20, -30});  // given in any order
    Seconds(2);
    // The limits -20 and -30 are sorted to the range -30 to -20, and the motor now turns
    // downwards, so the arm stops at the far end, -30. The way from 60 is 90 degrees, about one
    // second of the two.
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 1.0f);
    // The limit holds the arm still although the motor still asks for -90.
    EXPECT_NEAR(hinge->jointSpeed(), 0.0f, 1.0f);
}

TEST_F(JointTest, MirroringAFigureKeepsItsJointsTogether) {
    GameObject* figure = GameObject::Create("Figure");
    figure->transform().SetPosition(Vec2{0, 5});
    Rigidbody2D* body = DynamicBox("Body", {0, 5}, {0.5f, 1});
    body->transform().SetParent(&figure->transform());
    body->SetBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* arm = DynamicBox("Arm", {0.75f, 5.25f}, {1, 0.2f});
    arm->transform().SetParent(&figure->transform());
    // Turned before the hinge is added, so this pose is the joint's zero angle: a world rotation
    // of 20 reads as a joint angle of 0, inside limits of -5 to 5.
    arm->transform().SetLocalRotation(20);
    arm->SetGravityScale(0);
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(body);
    hinge->SetAnchor({-0.5f, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-5, 5});
    Step(5);
    EXPECT_NEAR(hinge->jointAngle(), 0.0f, 1.0f);

    // A negative x scale flips the figure about its own x = 0: x changes sign, y stays, and a
    // rotation of 20 becomes -20.
    figure->transform().SetLocalScale({-1, 1, 1});
    hinge->SetLimits({-5, 5});
    Step(10);
    // The arm now points left, still hinged at the mirrored shoulder.
    Vec2 shoulder = FromB2(hinge->joint()->GetAnchorB());
    // The two anchors are the ends held by the two bodies; a gap between them would mean that the
    // joint had been pulled apart.
    EXPECT_NEAR(Vec2::Distance(shoulder, FromB2(hinge->joint()->GetAnchorA())), 0.0f, 0.01f);
    // The shoulder started at x = 0.75 - 0.5 * cos 20 = 0.28 and y = 5.25 - 0.5 * sin 20 = 5.08,
    // so mirrored it lies at (-0.28, 5.08).
    EXPECT_NEAR(shoulder.x, -(0.75f - 0.5f * std::cos(20 * kDeg2Rad)), 0.02f);
    EXPECT_NEAR(shoulder.y, 5.25f - 0.5f * std::sin(20 * kDeg2Rad), 0.02f);
    EXPECT_NEAR(arm->rotation(), -20.0f, 1.0f);
    EXPECT_NEAR(hinge->jointAngle(), 0.0f, 1.5f) << "mirrored rest pose is inside the limits";
    EXPECT_TRUE(hinge->isLive());
}

TEST_F(JointTest, ResizingABodyMovesItsAnchors) {
    Rigidbody2D* arm = DynamicBox("Arm", {0.5f, 10}, {1, 0.2f});
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();  // pinned to the world at x = 0
    hinge->SetAnchor({-0.5f, 0});
    Seconds(1);
    // The arm may still be swinging, so its distance from the pin is checked rather than its
    // place.
    EXPECT_NEAR(Vec2::Distance(arm->position(), {0, 10}), 0.5f, 0.02f);
    arm->transform().SetLocalScale({2, 1, 1});  // the anchor is now a whole unit from the centre
    Seconds(1);
    EXPECT_TRUE(hinge->isLive());
    EXPECT_NEAR(Vec2::Distance(arm->position(), FromB2(hinge->joint()->GetAnchorA())), 1.0f, 0.02f);
    // Shows that the new length comes from a moved anchor and not from a stretched joint.
    EXPECT_NEAR(Vec2::Distance(FromB2(hinge->joint()->GetAnchorA()), FromB2(hinge->joint()->GetAnchorB())), 0.0f,
                0.02f);
}

TEST_F(JointTest, BreakForceSnapsUnderLoadAndRaisesTheEvent) {
    Rigidbody2D* weak = DynamicBox("Weak", {0, 10});
    // At 50 kg the weight is 50 * 9.81 = 490.5 N, above the break force of 100 here and below the
    // 1000 of the strong joint.
    weak->SetMass(50);
    auto* recorder = weak->gameObject()->AddComponent<BreakRecorder>();
    auto* snap = weak->gameObject()->AddComponent<FixedJoint2D>();  // to the world
    snap->SetBreakForce(100);

    Rigidbody2D* strong = DynamicBox("Strong", {5, 10});
    strong->SetMass(50);
    auto* holds = strong->gameObject()->AddComponent<HingeJoint2D>();
    holds->SetBreakForce(1000);

    Rigidbody2D* twisted = DynamicBox("Twisted", {10, 10});
    auto* twistRecorder = twisted->gameObject()->AddComponent<BreakRecorder>();
    auto* weld = twisted->gameObject()->AddComponent<FixedJoint2D>();
    weld->SetBreakTorque(5);
    twisted->AddTorque(5000);

    Step(1);  // the joints break in the step; their components go at the end of the frame
    EXPECT_EQ(recorder->breaks, 1);
    EXPECT_EQ(recorder->last, snap);
    EXPECT_TRUE(recorder->removed) << "the handler sees a broken joint already out of the world";
    EXPECT_EQ(twistRecorder->breaks, 1) << "torque breaks it too";
    EXPECT_EQ(weak->gameObject()->GetComponent<FixedJoint2D>(), nullptr) << "the joint is gone";
    Step(1);
    // A second step must not raise the event again.
    EXPECT_EQ(recorder->breaks, 1);
    Seconds(1);
    EXPECT_LT(weak->position().y, 7.0f) << "it fell";
    EXPECT_TRUE(holds->isLive());
    EXPECT_NEAR(strong->position().y, 10.0f, 0.05f);
    EXPECT_NEAR(holds->reactionForce().Length(), 50 * 9.81f, 5.0f);
}

TEST_F(JointTest, JointIsRemovedWhenTheConnectedBodyIsDestroyed) {
    Rigidbody2D* anchor = DynamicBox("Anchor", {0, 10});
    anchor->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* hanging = DynamicBox("Hanging", {0, 9});
    auto* hinge = hanging->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(anchor);
    // Half a unit up from the centre at y = 9 is 9.5, where the two boxes meet.
    hinge->SetAnchor({0, 0.5f});
    Step(10);
    EXPECT_NEAR(hanging->position().y, 9.0f, 0.05f);
    // No connected body means the world, so a destroyed one must be told apart from none;
    // otherwise the box would be pinned in mid-air.
    Destroy(anchor->gameObject());
    Step(1);
    EXPECT_FALSE(hinge->isLive());
    Seconds(1);
    EXPECT_LT(hanging->position().y, 6.0f) << "not re-attached to the world";
    EXPECT_FALSE(hinge->isLive());

    // Disabling a body only pauses its joints.
    Rigidbody2D* a = DynamicBox("A", {10, 10});
    a->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* b = DynamicBox("B", {10, 9});
    auto* link = b->gameObject()->AddComponent<DistanceJoint2D>();
    link->SetConnectedBody(a);
    a->SetEnabled(false);
    Step(1);
    EXPECT_FALSE(link->isLive());
    a->SetEnabled(true);
    Step(1);
    EXPECT_TRUE(link->isLive());
}

TEST_F(JointTest, EveryJointKindHoldsItsBodies) {
    Rigidbody2D* base = DynamicBox("Base", {0, 0}, {4, 0.5f});
    base->SetBodyType(RigidbodyType2D::Static);

    Rigidbody2D* sprung = DynamicBox("Sprung", {0, -2});
    auto* spring = sprung->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(base);
    // The spring's length is never set: the -2 expected below relies on it taking the starting
    // distance of 2.
    spring->SetConnectedAnchor({0, 0});
    spring->SetFrequency(3);
    spring->SetDampingRatio(1);

    Rigidbody2D* roped = DynamicBox("Roped", {5, -2});
    auto* rope = roped->gameObject()->AddComponent<DistanceJoint2D>();
    rope->SetConnectedAnchor({5, 0});  // a world point: no connected body
    rope->SetMaxDistanceOnly(true);

    Rigidbody2D* follower = DynamicBox("Follower", {10, 0});
    follower->SetGravityScale(0);
    auto* target = follower->gameObject()->AddComponent<TargetJoint2D>();
    target->SetTarget({12, 1});

    Rigidbody2D* held = DynamicBox("Held", {20, 0});
    auto* relative = held->gameObject()->AddComponent<RelativeJoint2D>();
    relative->SetConnectedBody(base);

    GameObject* carObject = GameObject::Create("Car");
    carObject->transform().SetPosition(Vec2{30, 2});
    auto* car = carObject->AddComponent<Rigidbody2D>();
    carObject->AddComponent<BoxCollider2D>()->SetSize({2, 0.5f});
    // A static car can't be moved by its wheel, so the wheel should stay at x = 31.
    car->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* wheelBody = Ball("Wheel", {31, 1.5f}, 0.4f);
    auto* wheel = carObject->AddComponent<WheelJoint2D>();
    wheel->SetConnectedBody(wheelBody);
    // One right and half down from the car at (30, 2) is (31, 1.5), the wheel's centre.
    wheel->SetAnchor({1, -0.5f});
    wheel->SetUseMotor(true);
    wheel->SetMotor({-360, 100});

    Seconds(3);
    // w is 2 * pi * 3, so w^2 is about 355 and the sag about 0.028; the mass cancels out.
    EXPECT_NEAR(sprung->position().y, -2.0f - 9.81f / (4 * kPi * kPi * 9), 0.1f) << "spring sags by g / w^2";
    EXPECT_NEAR(roped->position().y, -2.0f, 0.05f) << "a rope holds at its length";
    EXPECT_NEAR(follower->position().x, 12.0f, 0.05f);
    EXPECT_NEAR(follower->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(held->position().x, 20.0f, 0.05f);
    EXPECT_NEAR(held->position().y, 0.0f, 0.05f);
    EXPECT_LT(wheelBody->position().y, 1.5f) << "the wheel sits on its suspension";
    EXPECT_GT(wheelBody->position().y, 0.5f);
    EXPECT_NEAR(wheelBody->position().x, 31.0f, 0.02f);
    EXPECT_NEAR(wheel->jointSpeed(), -360.0f, 5.0f);

    // A rope lets its end come closer.
    roped->transform().SetPosition(Vec2{5, -1});
    // Reversed gravity pulls the box up, away from the rope's full length of 2. A joint that kept
    // its distance exactly would push it back to -2.
    roped->SetGravityScale(-1);
    Seconds(0.2f);
    EXPECT_GT(roped->position().y, -1.5f);
}

}  // namespace
}  // namespace bb::testing
