/*
 * Checks how a grabber takes hold of an item and lets it go, in a real physics world. Each test
 * starts with a hand fixed in the air and a loose sword one unit to its right. HoldingItem joins
 * the sword to the hand and UpdateGrab releases it; the tests read the grabber's handles and the
 * item's joints in between. The remaining cases cover items and grabbers that lack a body, and an
 * item destroyed while held.
 */
#include <gtest/gtest.h>

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "game/figures/Grabbing.h"

namespace game {
namespace {

using bb::Vec2;

class GrabbingWorld : public bb::testing::PhysicsTest {
protected:
    void SetUp() override {
        bb::GameObject* go = bb::GameObject::Create("HandR");
        go->transform().SetPosition(Vec2{0, 5});
        handBody = go->AddComponent<bb::Rigidbody2D>();
        // A kinematic body is moved neither by gravity nor by the joint, so the sword has to come
        // to the hand.
        handBody->SetBodyType(bb::RigidbodyType2D::Kinematic);
        // Added before Grabbing, which is given no collider and has to find this one on its own
        // object.
        pickup = go->AddComponent<bb::CircleCollider2D>();
        pickup->SetIsTrigger(true);
        grab = go->AddComponent<Grabbing>();
        grab->hand = handBody;
        sword = DynamicBox("Sword", {1, 5}, {1, 0.2f});
    }
    bb::Rigidbody2D* handBody = nullptr;
    bb::CircleCollider2D* pickup = nullptr;
    Grabbing* grab = nullptr;
    bb::Rigidbody2D* sword = nullptr;
};

TEST_F(GrabbingWorld, HoldJoinsTheItemOriginToTheHandAndReleaseDropsIt) {
    ASSERT_EQ(grab->collider2D.Get(), pickup) << "its own pick-up collider when none is given";
    grab->HoldingItem(sword->gameObject());
    EXPECT_FALSE(pickup->enabled());
    EXPECT_EQ(grab->currentlyHolding.Get(), sword->gameObject());
    // The plain pointer is kept so that the joint can still be asked about after the grabber has
    // let go of it.
    bb::FixedJoint2D* joint = grab->joint.Get();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->gameObject(), sword->gameObject()) << "the joint sits on the item";
    EXPECT_EQ(joint->connectedBody(), handBody);
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    // With both anchors at zero the joint pulls the two origins together, so the sword travels
    // from x = 1 to x = 0 instead of keeping its distance.
    EXPECT_EQ(joint->anchor(), Vec2(0, 0));
    EXPECT_EQ(joint->connectedAnchor(), Vec2(0, 0));

    Seconds(1);
    EXPECT_NEAR(sword->position().x, 0.0f, 0.05f) << "pulled onto the hand";
    EXPECT_NEAR(sword->position().y, 5.0f, 0.05f) << "and held against gravity";

    grab->UpdateGrab();
    EXPECT_EQ(grab->joint.Get(), nullptr);
    EXPECT_EQ(grab->currentlyHolding.Get(), nullptr);
    // Asked before any step runs: the joint stops working at the release itself, while the
    // component's absence is checked only after a second.
    EXPECT_FALSE(joint->isLive()) << "lets go before the next step";
    Seconds(1);
    EXPECT_EQ(sword->GetComponent<bb::FixedJoint2D>(), nullptr);
    // At a gravity of 9.81 a second of free fall covers about 4.9 units, from 5 to nearly 0, so
    // the limit of 2 leaves ample room.
    EXPECT_LT(sword->position().y, 2.0f) << "falls once released";
    EXPECT_FALSE(pickup->enabled()) << "the pick-up collider stays off";
    grab->UpdateGrab();  // nothing held: nothing happens
}

// The sword carries two joints at once, to the shelf and to the hand. Removing all of its joints,
// or simply the first one found, would cut the wrong one.
TEST_F(GrabbingWorld, ReleaseRemovesOnlyTheJointsToTheHand) {
    bb::Rigidbody2D* shelf = DynamicBox("Shelf", {3, 5});
    shelf->SetBodyType(bb::RigidbodyType2D::Static);
    auto* onShelf = sword->gameObject()->AddComponent<bb::FixedJoint2D>();
    onShelf->SetConnectedBody(shelf);
    grab->HoldingItem(sword->gameObject());
    ASSERT_EQ(sword->gameObject()->GetComponents<bb::FixedJoint2D>().size(), 2u);
    grab->UpdateGrab();
    // The step lets the removal finish before the joints are counted again.
    Step();
    auto left = sword->gameObject()->GetComponents<bb::FixedJoint2D>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], onShelf);
    EXPECT_TRUE(onShelf->isLive());
}

TEST_F(GrabbingWorld, ItemWithoutBodyIsNotHeldButThePickUpColliderGoesOff) {
    bb::GameObject* scenery = StaticBox("Rock", {1, 5}, {1, 1});
    grab->HoldingItem(scenery);
    EXPECT_FALSE(pickup->enabled());
    EXPECT_EQ(grab->currentlyHolding.Get(), nullptr);
    EXPECT_EQ(grab->joint.Get(), nullptr);
    EXPECT_EQ(scenery->GetComponent<bb::FixedJoint2D>(), nullptr);
    // A null item is accepted too and leaves the hand empty.
    grab->HoldingItem(nullptr);
    EXPECT_EQ(grab->currentlyHolding.Get(), nullptr);
}

TEST_F(GrabbingWorld, DestroyedItemLeavesNothingHeld) {
    grab->HoldingItem(sword->gameObject());
    bb::Destroy(sword->gameObject());
    // The handles are read after a step, once the destruction has gone through; both must then
    // give null, not a stale pointer.
    Step();
    EXPECT_EQ(grab->currentlyHolding.Get(), nullptr);
    EXPECT_EQ(grab->joint.Get(), nullptr);
    grab->UpdateGrab();
}

// This grabber has neither a hand nor a rigid body. A joint with no connected body would fasten
// the sword to a fixed point in the world, so no joint may be made.
TEST_F(GrabbingWorld, GrabberWithoutABodyDoesNotPinItemsToTheWorld) {
    bb::GameObject* loose = bb::GameObject::Create("Grabber");
    auto* g = loose->AddComponent<Grabbing>();
    g->HoldingItem(sword->gameObject());
    EXPECT_EQ(g->currentlyHolding.Get(), nullptr);
    EXPECT_EQ(sword->GetComponent<bb::FixedJoint2D>(), nullptr);
}

}  // namespace
}  // namespace game
