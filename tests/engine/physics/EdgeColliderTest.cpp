// Edge colliders: the terrain lines of the maps. Bodies rest on them, slide across their joins
// without catching, and pass through from the open side.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace bb::testing {
namespace {

class EdgeColliderTest : public PhysicsTest {
protected:
    EdgeCollider2D* Line(std::vector<Vec2> points, Vec3 scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create("Line");
        go->transform().SetLocalScale(scale);
        auto* edge = go->AddComponent<EdgeCollider2D>();
        edge->SetPoints(std::move(points));
        return edge;
    }
};

TEST_F(EdgeColliderTest, BodiesComeToRestOnTheLineWhereverTheyFall) {
    Line({{-10, 0}, {0, 0}, {4, 1}, {10, 1}});
    struct Case {
        float x, restY;  // the box's centre at rest: the line's height plus half the box
    } cases[] = {{-6, 0.5f}, {7, 1.5f}};
    std::vector<Rigidbody2D*> boxes;
    for (const Case& c : cases) boxes.push_back(DynamicBox("Box", {c.x, 4}));
    Rigidbody2D* onSlope = Ball("Ball", {2, 4}, 0.25f);
    Seconds(2);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i]->position().y, cases[i].restY, 0.03f);
        EXPECT_NEAR(boxes[i]->position().x, cases[i].x, 0.05f);
    }
    EXPECT_GT(onSlope->position().y, 0.2f) << "the ball rolled down the slope, not through it";
}

TEST_F(EdgeColliderTest, ABoxSlidesAcrossManyJoinsWithoutCatching) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 60; ++i) points.push_back({-30.0f + i, 0});  // a join every metre
    Line(points)->SetFriction(0);
    Rigidbody2D* box = DynamicBox("Sled", {-25, 0.5f}, {0.8f, 0.4f});
    box->GetComponent<BoxCollider2D>()->SetFriction(0);
    box->transform().SetPosition(Vec2{-25, 0.2f});
    Step(5);
    box->SetVelocity({6, 0});
    Seconds(3);
    EXPECT_GT(box->velocity().x, 5.9f) << "a join stopped or slowed it";
    EXPECT_NEAR(box->position().y, 0.2f, 0.02f);
    EXPECT_NEAR(box->rotation(), 0.0f, 0.5f) << "a join tipped it";
}

TEST_F(EdgeColliderTest, TheOpenSideLetsBodiesThroughAndTheSolidSideHoldsThemEvenMirrored) {
    for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{-1, 1, 1}}) {
        SCOPED_TRACE(scale.x);
        EdgeCollider2D* line = Line({{-5, 0}, {5, 0}}, scale);
        Rigidbody2D* ball = Ball("Ball", {0, -2}, 0.25f);
        ball->SetVelocity({0, 9});  // from below: through the line, up and back down onto it
        Seconds(3);
        EXPECT_NEAR(ball->position().y, 0.25f, 0.03f);
        Destroy(ball->gameObject());
        Destroy(line->gameObject());
        Step(1);
    }
}

TEST_F(EdgeColliderTest, DegenerateLinesAddNothing) {
    EXPECT_EQ(Line({})->shapeCount(), 0);
    EXPECT_EQ(Line({{1, 1}, {1, 1.001f}})->shapeCount(), 0);  // closer than Box2D welds
    EXPECT_EQ(Line({{9, 1}, {10, 1}, {11, 1}})->shapeCount(), 1) << "one chain, however many joins";
    Rigidbody2D* ball = Ball("Ball", {1, 3}, 0.25f);
    Seconds(1);
    EXPECT_LT(ball->position().y, 0.0f) << "nothing to land on";
}

// Queries see the whole line: touches near the ground hit it only where it is, and its box spans
// every segment.
TEST_F(EdgeColliderTest, QueriesMeetEverySegmentAndNothingOffTheLine) {
    EdgeCollider2D* line = Line({{-10, 0}, {0, 0}, {4, 2}, {10, 2}});
    Step(1);
    Bounds2D box = line->bounds();
    EXPECT_NEAR(box.min.x, -10, 0.02f);
    EXPECT_NEAR(box.max.x, 10, 0.02f);
    EXPECT_NEAR(box.max.y, 2, 0.02f);

    struct Touch {
        Vec2 at;
        bool hits;
    } touches[] = {{{-5, 0.2f}, true}, {{-5, 0.5f}, false}, {{2, 1.1f}, true},
                   {{2, 0.3f}, false}, {{8, 2.25f}, true},  {{8, 1.0f}, false}};
    for (const Touch& t : touches) {
        SCOPED_TRACE(std::to_string(t.at.x) + ", " + std::to_string(t.at.y));
        RaycastHit2D hit = Physics2D::CircleCast(t.at, 0.3f, {0, -1}, 0);
        EXPECT_EQ(hit.collider == line, t.hits);
        EXPECT_EQ(Physics2D::OverlapCircle(t.at, 0.3f) == line, t.hits);
    }
    // A circle cast down from above lands on the slope where the circle first touches it.
    RaycastHit2D down = Physics2D::CircleCast({2, 5}, 0.25f, {0, -1}, 10);
    ASSERT_EQ(down.collider, line);
    EXPECT_NEAR(down.point.y, 1.0f, 0.15f);
    Vec2 closest = line->ClosestPoint({8, 3});
    EXPECT_NEAR(closest.x, 8, 1e-3f);
    EXPECT_NEAR(closest.y, 2, 1e-3f);
}

}  // namespace
}  // namespace bb::testing
