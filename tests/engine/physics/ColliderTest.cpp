/*
 * Checks that colliders keep their Box2D shapes in line with their object when its body, pose,
 * scale, outline or material changes. A collider belongs to the body on its own object or on the
 * nearest ancestor, and without one it stands as static scenery. The tests change something and
 * then probe with OverlapPoint, ClosestPoint or bounds, often at points picked just inside and
 * just outside the expected outline. When the transform of an existing collider changes, a step is
 * run before probing; new points, sizes and radii are probed straight away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace bb::testing {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ChildCollidersRideOnTheNearestAncestorBody) {
    Rigidbody2D* body = DynamicBox("Body", {0, 10});
    body->SetGravityScale(0);
    // The arm gets no body of its own, so its box attaches to the parent's body and raises that
    // body's count to 2: its own box and this one.
    GameObject* arm = StaticBox("Arm", {2, 10}, {1, 0.5f}, &body->transform());
    auto* armCollider = arm->GetComponent<BoxCollider2D>();
    EXPECT_EQ(armCollider->attachedRigidbody(), body);
    EXPECT_EQ(body->attachedColliderCount(), 2);

    body->SetAngularVelocity(90);
    Step(50);  // about a quarter turn: the arm swung round with the body
    EXPECT_GT(body->rotation(), 80.0f);
    // The expected centre is taken from the body's present pose and not from a fixed point,
    // because the turn is only about 90 degrees and the body's origin may shift as the pair swings
    // round.
    Vec2 expected = body->GetRelativePoint({2, 0});
    Vec2 center = armCollider->bounds().center();
    EXPECT_NEAR(center.x, expected.x, 0.02f);
    EXPECT_NEAR(center.y, expected.y, 0.02f);
    EXPECT_TRUE(armCollider->OverlapPoint(expected));
    EXPECT_NEAR(arm->transform().position().x, expected.x, 1e-3f);

    // Moving the child relative to its body moves its shape.
    arm->transform().SetLocalPosition({0, -3, 0});
    // The step lets the shape catch up with the new local position. The body is still turning, so
    // both probes are given in its own space and converted afterwards.
    Step(1);
    EXPECT_FALSE(armCollider->OverlapPoint(body->GetRelativePoint({2, 0})));
    EXPECT_TRUE(armCollider->OverlapPoint(body->GetRelativePoint({0, -3})));

    // Without the body the child becomes static scenery where it stands.
    Destroy(body);
    Step(1);
    // This box has neither a body nor a parent, yet it has a shape and answers overlap tests. It
    // covers -0.5 to 0.5, so 0.4 lies inside; after the move to x = 5 it covers 4.5 to 5.5 and 5.4
    // lies inside.
    GameObject* loose = StaticBox("Loose", {0, 0}, {1, 1});
    auto* lonely = loose->GetComponent<BoxCollider2D>();
    EXPECT_EQ(lonely->attachedRigidbody(), nullptr);
    EXPECT_TRUE(lonely->OverlapPoint({0.4f, 0.4f}));
    loose->transform().SetPosition(Vec2{5, 0});
    Step(1);
    EXPECT_TRUE(lonely->OverlapPoint({5.4f, 0.4f})) << "a moved static collider follows";
}

TEST_F(ColliderTest, AddingABodyLaterTakesOverTheColliders) {
    GameObject* crate = StaticBox("Crate", {0, 5}, {1, 1});
    auto* box = crate->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The existing box changes owner as soon as the body is added, with no step in between. After
    // the body is destroyed the box must return to being static with exactly one shape, neither
    // lost nor doubled.
    auto* rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Step(10);
    EXPECT_LT(rb->position().y, 5.0f);
    Destroy(rb);
    Step(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(box->shapeCount(), 1);
}

// An asymmetric triangle on a child of a mirrored root: everything flips about the root.
TEST_F(ColliderTest, MirroredRootMirrorsChildPolygons) {
    GameObject* root = GameObject::Create("Figure");
    root->transform().SetPosition(Vec2{10, 0});
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    GameObject* part = GameObject::Create("Part", &root->transform());
    part->transform().SetLocalPosition({1, 0, 0});
    auto* poly = part->AddComponent<PolygonCollider2D>();
    // The part stands at x = 10 + 1 = 11, so the corners are (11, 0), (13, 0) and (11, 1). With
    // the root mirrored the part stands at 9 and the corners become (9, 0), (7, 0) and (9, 1). The
    // flip also reverses the order in which they run round the outline.
    poly->SetPoints({{0, 0}, {2, 0}, {0, 1}});
    auto* box = part->AddComponent<BoxCollider2D>();
    box->SetOffset({0, -2});

    EXPECT_TRUE(poly->OverlapPoint({11.3f, 0.3f}));
    EXPECT_FALSE(poly->OverlapPoint({8.7f, 0.3f}));
    EXPECT_TRUE(box->OverlapPoint({11, -2}));

    root->transform().SetLocalScale({-1, 1, 1});
    Step(1);
    EXPECT_FALSE(poly->OverlapPoint({11.3f, 0.3f}));
    EXPECT_TRUE(poly->OverlapPoint({8.7f, 0.3f}));
    EXPECT_TRUE(poly->OverlapPoint({7.5f, 0.1f}));
    EXPECT_TRUE(box->OverlapPoint({9, -2}));
    // The part's own scale was not touched; it counts as mirrored through its parent.
    EXPECT_TRUE(part->transform().mirrored());

    // Flipping back restores the shapes.
    root->transform().SetLocalScale({1, 1, 1});
    Step(1);
    EXPECT_TRUE(poly->OverlapPoint({11.3f, 0.3f}));
}

TEST_F(ColliderTest, ConcaveOutlinesBecomeSeveralConvexFixtures) {
    GameObject* go = GameObject::Create("Comb");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // A comb: a bar with three teeth hanging down.
    poly->SetPoints({{0, 1},
                     {0, -2},
                     {1, -2},
                     {1, 0},
                     {2, 0},
                     {2, -2},
                     {3, -2},
                     {3, 0},
                     {4, 0},
                     {4, -2},
                     {5, -2},
                     {5, 1}});
    // Box2D polygons must be convex, so the outline has to be split. Take one point low in each
    // tooth and one high in the bar above a gap: a straight line between two of them crosses a
    // gap, so no convex piece holds two, and at least four pieces are needed. The exact number is
    // left to the splitting.
    EXPECT_GE(poly->shapeCount(), 4);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, -1.5f})) << "inside a tooth";
    EXPECT_FALSE(poly->OverlapPoint({1.5f, -1.5f})) << "in a gap";
    EXPECT_FALSE(poly->OverlapPoint({3.5f, -0.1f})) << "in a gap";
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 0.5f})) << "inside the bar";
    EXPECT_TRUE(poly->OverlapPoint({4.5f, -1.9f})) << "inside the last tooth";

    // Setting path 1 on a collider that has only path 0 adds a second outline, separate from the
    // comb.
    poly->SetPath(1, {{20, 20}, {21, 20}, {21, 21}});
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({20.8f, 20.3f}));
    poly->SetPoints({{0, 0}, {1, 0}, {2, 0}});  // no area: no shape, no crash
    EXPECT_FALSE(poly->OverlapPoint({0.5f, 0}));
}

TEST_F(ColliderTest, ShapesScaleWithTheObject) {
    GameObject* go = GameObject::Create("Scaled");
    go->transform().SetLocalScale({2, 3, 1});
    auto* circle = go->AddComponent<CircleCollider2D>();
    // A circle cannot become an ellipse under the scale (2, 3), so the larger factor is used: 0.5
    // * 3 = 1.5, also along x.
    circle->SetRadius(0.5f);
    EXPECT_TRUE(circle->OverlapPoint({1.4f, 0})) << "radius grows with the larger axis (1.5)";
    EXPECT_FALSE(circle->OverlapPoint({1.6f, 0}));

    GameObject* capsuleObject = GameObject::Create("Capsule");
    capsuleObject->transform().SetPosition(Vec2{10, 0});
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider2D>();
    // Width 1 gives end caps of radius 0.5 centred 1 above and below the middle. The point (10.45,
    // 1.45) is 0.45 away from the upper cap's centre on both axes, a distance of 0.64, so it is
    // outside although a 1 by 3 box would contain it.
    capsule->SetSize({1, 3});
    EXPECT_TRUE(capsule->OverlapPoint({10, 1.4f}));
    EXPECT_FALSE(capsule->OverlapPoint({10.45f, 1.45f})) << "the end is round";
    EXPECT_TRUE(capsule->OverlapPoint({10.45f, 0}));
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 1});
    EXPECT_TRUE(capsule->OverlapPoint({11.4f, 0}));

    auto* rounded = GameObject::Create("Rounded")->AddComponent<BoxCollider2D>();
    // The edge radius widens the unit box from 0.5 to 0.75 and rounds its corners. The point
    // (0.74, 0.74) is 0.34 from the corner at (0.5, 0.5), more than 0.25, so it is outside.
    rounded->SetEdgeRadius(0.25f);
    EXPECT_TRUE(rounded->OverlapPoint({0.7f, 0}));
    EXPECT_FALSE(rounded->OverlapPoint({0.74f, 0.74f}));
}

TEST_F(ColliderTest, ClosestPointAndBounds) {
    GameObject* go = StaticBox("Wall", {0, 0}, {2, 2});
    auto* box = go->GetComponent<BoxCollider2D>();
    Vec2 p = box->ClosestPoint({5, 0.5f});
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    EXPECT_EQ(box->ClosestPoint({0.2f, 0.3f}), (Vec2{0.2f, 0.3f})) << "inside: the point itself";
    EXPECT_EQ(Physics2D::ClosestPoint({5, 0.5f}, *box), p);
    Bounds2D b = box->bounds();
    // The tolerance leaves room for the thin skin that Box2D keeps around polygons.
    EXPECT_NEAR(b.min.x, -1.0f, 0.02f);
    EXPECT_NEAR(b.max.y, 1.0f, 0.02f);

    auto* ball = GameObject::Create("Ball")->AddComponent<CircleCollider2D>();
    ball->SetOffset({10, 0});
    Vec2 q = ball->ClosestPoint({10, 5});
    EXPECT_NEAR(q.x, 10.0f, 1e-4f);
    EXPECT_NEAR(q.y, 0.5f, 1e-4f);
}

TEST_F(ColliderTest, TriggerAndMaterialSettingsApplyLive) {
    Ground();
    Rigidbody2D* ball = Ball("Ball", {0, 3});
    auto* collider = ball->GetComponent<CircleCollider2D>();
    collider->SetBounciness(0.9f);
    Seconds(1);  // past the first impact
    float highest = 0;
    // The top of the bounce falls at no fixed step, so the height is sampled after each step of
    // this second and the largest value kept.
    for (int i = 0; i < 50; ++i) {
        Step(1);
        highest = std::max(highest, ball->position().y);
    }
    EXPECT_GT(highest, 1.5f) << "it bounced back up";
    collider->SetIsTrigger(true);
    Seconds(1);
    EXPECT_LT(ball->position().y, -1.0f) << "a trigger falls through";
}

}  // namespace
}  // namespace bb::testing
