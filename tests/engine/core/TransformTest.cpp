/*
 * Builds small parent and child chains and checks the world pose worked out from local position,
 * rotation and scale, in both directions. Version counters are checked next to the poses, because
 * they tell a caller that something it derived from a transform is out of date. Parents are posed
 * by hand with quarter turns and simple scales, so expected values can be traced on paper. No
 * frame is run: each change must show at the next read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace bb;

namespace {
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Transform, ChildFollowsParentPoseAndScale) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1,0) doubles to (2,0), turns 90 degrees to (0,2), and
    // moving by (1,2) gives (1,4).
    ExpectNear(child->transform().position().xy(), {1, 4});
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-3f);
    ExpectNear(child->transform().lossyScale(), {2, 2});
    child->transform().SetPosition(Vec2{0, 0});
    // The same steps undone in reverse: (0,0) minus (1,2) is (-1,-2), turned back 90 degrees it is
    // (-2,1), and halved it is (-1,0.5).
    ExpectNear(child->transform().localPosition().xy(), {-1, 0.5f});
}

TEST(Transform, NegativeScaleMirrorsChildrenAndAngles) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm", &root->transform());
    arm->transform().SetLocalPosition({1, 0, 0});
    arm->transform().SetLocalRotation(30);
    root->transform().SetLocalScale({-1, 1, 1});
    ExpectNear(arm->transform().position().xy(), {-1, 0});
    EXPECT_TRUE(arm->transform().mirrored());
    EXPECT_NEAR(arm->transform().rotation(), 330, 1e-3f);  // -30: the mirrored picture turns the other way
    ExpectNear(arm->transform().lossyScale(), {-1, 1});
    // A point on the arm's local x axis lands where rotation and mirroring say it should.
    Vec2 tip = arm->transform().TransformPoint({1, 0});
    // By hand: (1,0) turned 30 degrees is (0.866,0.5), the arm's offset makes it (1.866,0.5), and
    // the root's mirroring (-1.866,0.5).
    ExpectNear(tip, Vec2{-1, 0} + Rotate({-1, 0}, -30));
    // Setting a world angle under a mirrored parent round-trips.
    arm->transform().SetRotation(10);
    EXPECT_NEAR(arm->transform().rotation(), 10, 1e-3f);
    // The mirrored parent flips the sign of the angle. The local angle stays -10 here, while the
    // world angle above was reported as 330 rather than -30.
    EXPECT_NEAR(arm->transform().localRotation(), -10, 1e-3f);
}

TEST(Transform, ReparentKeepsWorldPoseAndBumpsVersions) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform().SetLocalPosition({5, 0, 0});
    a->transform().SetLocalRotation(45);
    b->transform().SetLocalPosition({1, 1, 0});
    uint64_t version = b->transform().worldVersion();
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position().xy(), {1, 1});
    EXPECT_NEAR(b->transform().rotation(), 0, 1e-3f);
    // The new parent raises the version even though the world pose came out the same.
    EXPECT_GT(b->transform().worldVersion(), version);
    uint64_t scaleVersion = b->transform().scaleVersion();
    a->transform().SetLocalPosition({6, 0, 0});
    // A plain move of the parent must leave this counter alone; only the change of scale below
    // raises it.
    EXPECT_EQ(b->transform().scaleVersion(), scaleVersion);
    a->transform().SetLocalScale({-1, 1, 1});
    EXPECT_GT(b->transform().scaleVersion(), scaleVersion);
    EXPECT_EQ(a->transform().Find("B"), &b->transform());
    // No cycles: a parent cannot become its child's child.
    a->transform().SetParent(&b->transform());
    // The call is refused and a stays a root.
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(Transform, EdgeOnTurnMirrorsLikeNegativeScale) {
    Engine engine;
    GameObject* go = GameObject::Create("G");
    go->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(go->transform().mirrored());
    ExpectNear(go->transform().TransformPoint({1, 0}), {-1, 0});
}

TEST(Transform, AnAncestorsMoveReachesEveryDescendantWithoutVisitingIt) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* part = GameObject::Create("Part", &root->transform());
    GameObject* picture = GameObject::Create("Picture", &part->transform());
    picture->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(picture->transform().position().xy(), {1, 0});
    const uint64_t pictureVersion = picture->transform().worldVersion();
    // Covers only the changes between the part and the picture, so it stays put when the part or
    // something above it moves.
    const uint64_t belowPart = picture->transform().VersionBelow(&part->transform());

    root->transform().SetLocalPosition({0, 5, 0});
    EXPECT_GT(picture->transform().worldVersion(), pictureVersion);
    ExpectNear(picture->transform().position().xy(), {1, 5});
    EXPECT_EQ(picture->transform().VersionBelow(&part->transform()), belowPart)
        << "the picture did not move against its part";

    part->transform().SetWorldPose({2, 5}, 90);
    // The local offset (1,0) turns with the part to (0,1), and added to (2,5) gives (2,6).
    ExpectNear(picture->transform().position().xy(), {2, 6});
    EXPECT_NEAR(picture->transform().rotation(), 90, 1e-3f);
    EXPECT_EQ(picture->transform().VersionBelow(&part->transform()), belowPart);
    picture->transform().SetLocalPosition({2, 0, 0});
    EXPECT_GT(picture->transform().VersionBelow(&part->transform()), belowPart);
    ExpectNear(picture->transform().position().xy(), {2, 7});

    // A cached pose is not reused after the parent changes, even to one stamped earlier.
    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({-3, 0, 0});
    // With false the local position (2,0) is kept, so the picture jumps in the world: -3 + 2 = -1.
    picture->transform().SetParent(&other->transform(), false);
    ExpectNear(picture->transform().position().xy(), {-1, 0});
}
