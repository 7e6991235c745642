// Bodies the world gives up on: a pose or velocity that is not finite, or a fall below the kill depth.
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestKit.h"
#include "engine/physics/HingeJoint2D.h"

namespace bb::testing {
namespace {

class LostBodyTest : public PhysicsTest {
protected:
    void TearDown() override { PhysicsWorld::SetRemovalHandler(nullptr); }
};

TEST_F(LostBodyTest, ABodyThatTurnsNonFiniteIsRemovedAndTheRestLives) {
    Ground();
    Rigidbody2D* wild = DynamicBox("Wild", {0, 0.5f});
    Rigidbody2D* neighbour = DynamicBox("Neighbour", {0, 1.5f});  // resting on the wild one
    Rigidbody2D* far = Ball("Far", {8, 3});
    Ref<GameObject> wildObject = wild->gameObject();
    Step(5);
    // Finite, so the setters let it through; one step later its velocity overflows.
    const float huge = std::numeric_limits<float>::max();
    wild->AddForce({huge, huge}, ForceMode2D::Impulse);
    wild->AddTorque(huge, ForceMode2D::Impulse);
    Step(60);
    EXPECT_FALSE(wildObject.Get()) << "the body that overflowed is gone";
    EXPECT_EQ(physics.removedBodyCount(), 1);
    for (Rigidbody2D* rb : {neighbour, far}) {
        Vec2 p = rb->position();
        EXPECT_TRUE(InWorldBounds(p) && std::isfinite(rb->rotation())) << rb->gameObject()->name;
        EXPECT_TRUE(InWorldBounds(rb->transform().position().xy())) << rb->gameObject()->name;
    }
    EXPECT_NEAR(far->position().y, 0.5f, 0.05f) << "the far ball still falls and lands";
}

TEST_F(LostBodyTest, WhatFallsBelowTheKillDepthGoesThroughTheRemovalHandlerByItsRoot) {
    engine.activeScene().killDepth = -10.0f;
    std::vector<std::string> removed;
    PhysicsWorld::SetRemovalHandler([&](GameObject& root) {
        removed.push_back(root.name);
        root.SetActive(false);  // as a pool takes its copy back
    });
    Ground();
    // A two-part thing off the edge of the ground: both parts fall, its root is removed once.
    GameObject* figure = GameObject::Create("Figure");
    Rigidbody2D* torso = DynamicBox("Torso", {30, 2});
    Rigidbody2D* leg = DynamicBox("Leg", {30, 1});
    torso->transform().SetParent(&figure->transform());
    leg->transform().SetParent(&figure->transform());
    leg->gameObject()->AddComponent<HingeJoint2D>()->SetConnectedBody(torso);
    Rigidbody2D* standing = DynamicBox("Standing", {0, 0.5f});
    Seconds(1);
    EXPECT_TRUE(removed.empty()) << "above the kill depth nothing goes";
    Seconds(2);
    ASSERT_EQ(removed, std::vector<std::string>{"Figure"});
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_NEAR(standing->position().y, 0.5f, 0.05f);

    engine.activeScene().killDepth.reset();
    Rigidbody2D* faller = DynamicBox("NoLimit", {-30, 0});
    Seconds(3);
    EXPECT_LT(faller->position().y, -10.0f) << "without a kill depth a body falls on";
    EXPECT_EQ(removed.size(), 1u);
}

}  // namespace
}  // namespace bb::testing
