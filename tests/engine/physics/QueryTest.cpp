/*
 * Checks the static Physics2D queries (rays, circle casts and overlaps) against a row of colliders
 * along the x axis, so that expected distances follow from simple arithmetic. SetUp builds the row
 * for each test; two tests add a capsule among the posts. The first tests compare hits with
 * worked-out numbers, while two others compare one form of a query with its full list. The trigger
 * and start-inside switches are static settings of Physics2D, so a change made in a test also
 * governs the queries after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace bb::testing {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // The zone spans x = 0.75 to 1.25 and y = -2 to 2, so it stands between the origin and the
    // near post, whose left face is at x = 2.5. A cast from the origin that reports the near post
    // has therefore passed through the trigger.
    void SetUp() override {
        // Posts of width 1 at x = 3, 6, 9 and a ball at x = 12; the middle post on layer 9.
        near_ = StaticBox("Near", {3, 0}, {1, 2})->GetComponent<BoxCollider2D>();
        middle_ = StaticBox("Middle", {6, 0}, {1, 2})->GetComponent<BoxCollider2D>();
        // Its own layer lets a mask such as 1 << 9 pick out this post, or ~(1 << 9) leave it out.
        middle_->gameObject()->layer = 9;
        far_ = StaticBox("Far", {9, 0}, {1, 2})->GetComponent<BoxCollider2D>();
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition(Vec2{12, 0});
        ball_ = ball->AddComponent<CircleCollider2D>();
        GameObject* zone = StaticBox("Zone", {1, 0}, {0.5f, 4});
        zone_ = zone->GetComponent<BoxCollider2D>();
        zone_->SetIsTrigger(true);
    }
    // Plain pointers to components of the scene's objects; the fixture deletes none of them.
    BoxCollider2D *near_, *middle_, *far_, *zone_;
    CircleCollider2D* ball_;
};

TEST_F(QueryTest, RaycastsReturnHitsInDistanceOrder) {
    RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider, near_);
    EXPECT_NEAR(first.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(first.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(first.normal.x, -1.0f, 1e-4f);

    // The direction has length 2, yet distances stay in world units: the ball's surface is met at
    // 12 - 0.5 = 11.5, not at half of that.
    auto all = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, near_);
    EXPECT_EQ(all[1].collider, middle_);
    EXPECT_EQ(all[2].collider, far_);
    EXPECT_EQ(all[3].collider, ball_);
    EXPECT_NEAR(all[3].distance, 11.5f, 1e-3f);
    // The fraction is the distance over the cast's length: the middle post's face at 5.5 in a cast
    // of 20 gives 0.275.
    EXPECT_NEAR(all[1].fraction, 5.5f / 20, 1e-4f);

    auto masked = Physics2D::RaycastAll({0, 0}, {1, 0}, 20, ~(1 << 9));
    ASSERT_EQ(masked.size(), 3u);
    EXPECT_EQ(masked[1].collider, far_) << "layer 9 is left out";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "no direction";
    // The segment crosses the near post at 2.5 and the middle one at 5.5; the nearer is returned.
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {7, 0}).collider, near_);
}

TEST_F(QueryTest, RaysStartingInsideAndTriggers) {
    RaycastHit2D inside = Physics2D::Raycast({3, 0}, {1, 0});
    EXPECT_EQ(inside.collider, near_);
    EXPECT_EQ(inside.distance, 0.0f);
    // With this off, the post around the starting point is ignored and the ray goes on to the next
    // one.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).collider, middle_);
    // Put back because the setting is shared by the queries that follow.
    Physics2D::SetQueriesStartInColliders(true);

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, near_) << "the trigger zone is skipped";
    Physics2D::SetQueriesHitTriggers(true);
    // The zone's face at 0.75 now comes before the post's at 2.5.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, zone_);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), zone_);
}

TEST_F(QueryTest, CircleCastsSweepTheCircle) {
    // The circle touches the face at 2.5 when its centre is at 2.0. The distance and centroid
    // describe the centre's travel, while the point lies on the post's surface.
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near_);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.centroid.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // Passing just over the posts' corners (top at y = 1): a grazing hit on the rounded corner.
    RaycastHit2D graze = Physics2D::CircleCast({0, 1.4f}, 0.5f, {1, 0});
    // The circle's lowest point is at y = 0.9, just under the post's top. Its centre passes 0.4
    // above the corner (2.5, 1), so with radius 0.5 they touch when the centre is sqrt(0.25 -
    // 0.16) = 0.3 short of it, at x = 2.2.
    ASSERT_TRUE(graze);
    EXPECT_NEAR(graze.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(graze.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(graze.centroid.y, 1.4f, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(graze.centroid, graze.point), 0.5f, 1e-3f);
    // The lowest point is now 1.1, clear of the posts. The zone does reach y = 2, but as a trigger
    // it is skipped.
    EXPECT_FALSE(Physics2D::CircleCast({0, 1.6f}, 0.5f, {1, 0})) << "passes over everything";

    auto all = Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}, 20);
    ASSERT_EQ(all.size(), 4u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
    EXPECT_EQ(all[3].collider, ball_);
    // Both radii come off the distance between centres: 12 - 0.5 - 0.5 = 11.
    EXPECT_NEAR(all[3].distance, 11.0f, 1e-3f);

    // Downwards onto the ball.
    RaycastHit2D down = Physics2D::CircleCast({12, 5}, 0.25f, {0, -1});
    EXPECT_EQ(down.collider, ball_);
    EXPECT_NEAR(down.distance, 5 - 0.5f - 0.25f, 1e-3f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-4f);

    // The circle reaches from x = 1.9 to 2.9 and so already covers the face at 2.5, which gives
    // distance zero.
    RaycastHit2D overlapping = Physics2D::CircleCast({2.4f, 0}, 0.5f, {1, 0});
    EXPECT_EQ(overlapping.collider, near_);
    EXPECT_EQ(overlapping.distance, 0.0f);
}

// A cast against one collider is that collider's hit among all hits of the same cast: the same
// point, normal and distance, or none where the full cast has none for it (layer mask, triggers,
// out of reach, behind). A capsule (several fixtures) and a rotated one are among the targets.
TEST_F(QueryTest, CircleCastAtOneColliderIsItsHitAmongAllHits) {
    GameObject* pill = GameObject::Create("Pill");
    pill->transform().SetPosition(Vec2{4.5f, 3});
    pill->transform().SetRotation(30);
    auto* capsule = pill->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.6f, 2});
    const std::vector<Collider2D*> targets{near_, middle_, far_, ball_, zone_, capsule};
    struct Cast {
        Vec2 from, direction;
        float radius, distance;
        int mask;
    };
    // In the second cast the centre travels 7: it meets the middle post at 5.5 - 0.5 = 5 but would
    // need 8 to touch the far one.
    const Cast casts[] = {
        {{0, 0}, {1, 0}, 0.5f, 100, Physics2D::DefaultRaycastLayers},
        {{0, 0}, {1, 0}, 0.5f, 7, Physics2D::DefaultRaycastLayers},   // stops before the far post
        {{0, 0}, {1, 0}, 0.5f, 100, 1 << 0},                          // not the middle post's layer
        {{0, 1.4f}, {1, 0}, 0.5f, 100, Physics2D::AllLayers},         // grazing the corners
        {{0, 3}, {1, 0.1f}, 0.3f, 100, Physics2D::AllLayers},         // across the capsule
        {{4.5f, 6}, {0, -1}, 0.2f, 100, Physics2D::AllLayers},        // down through its ends
        {{4.6f, 3.1f}, {1, 0}, 0.1f, 100, Physics2D::AllLayers},      // from inside the capsule
        {{2.4f, 0}, {1, 0}, 0.5f, 100, Physics2D::AllLayers},         // overlapping at the start
        {{20, 0}, {1, 0}, 0.5f, 100, Physics2D::AllLayers},           // everything behind
    };
    for (bool triggers : {false, true}) {
        // Both settings are needed to compare the zone as a hit and as a skipped collider.
        Physics2D::SetQueriesHitTriggers(triggers);
        for (const Cast& c : casts) {
            const auto all = Physics2D::CircleCastAll(c.from, c.radius, c.direction, c.distance, c.mask);
            for (Collider2D* target : targets) {
                SCOPED_TRACE(::testing::Message() << "from " << c.from.x << "," << c.from.y << " at "
                                                << target->gameObject()->name << " triggers " << triggers);
                const RaycastHit2D one = Physics2D::CircleCast(c.from, c.radius, c.direction, *target, c.distance, c.mask);
                const auto it = std::find_if(all.begin(), all.end(), [&](const RaycastHit2D& h) { return h.collider == target; });
                // Either both forms report the target or neither does. After this, a hit also
                // means that the iterator can be dereferenced.
                ASSERT_EQ(static_cast<bool>(one), it != all.end());
                if (!one) continue;
                // Compared exactly, without a tolerance: both forms must arrive at the same
                // values, not merely close ones.
                EXPECT_EQ(one.point, it->point);
                EXPECT_EQ(one.normal, it->normal);
                EXPECT_EQ(one.distance, it->distance);
                EXPECT_EQ(one.centroid, it->centroid);
                EXPECT_EQ(one.rigidbody, it->rigidbody);
            }
        }
    }
    // The cases above hit the capsule and miss it.
    EXPECT_TRUE(Physics2D::CircleCast({0, 3}, 0.3f, {1, 0.1f}, *capsule));
    // The circle reaches only up to y = 0.5, far below the capsule centred at y = 3.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, *capsule));
}

// The single-answer overlaps stop at the first collider found: the one the full list starts with.
TEST_F(QueryTest, FirstOverlapIsTheFullListsFirst) {
    GameObject* pill = GameObject::Create("Pill");
    pill->transform().SetPosition(Vec2{4.5f, 0});
    pill->AddComponent<CapsuleCollider2D>()->SetSize({0.6f, 2});  // several fixtures, between two posts
    struct Box {
        Vec2 centre, size;
        float angle;
        int mask;
    };
    // The first box covers x = 2 to 10, with the three posts and the capsule; the second covers 4
    // to 8, with the middle post and the capsule. The fourth covers the same area as the first but
    // its mask admits only the middle post.
    const Box boxes[] = {
        {{6, 0}, {8, 1}, 0, Physics2D::AllLayers}, {{6, 0}, {4, 1}, 0, Physics2D::AllLayers},
        {{4.5f, 0}, {3, 0.5f}, 45, Physics2D::AllLayers}, {{6, 0}, {8, 1}, 0, 1 << 9},
        {{4.5f, 5}, {1, 1}, 0, Physics2D::AllLayers},  // nothing there
    };
    int found = 0;
    for (const Box& b : boxes) {
        const auto all = Physics2D::OverlapBoxAll(b.centre, b.size, b.angle, b.mask);
        EXPECT_EQ(Physics2D::OverlapBox(b.centre, b.size, b.angle, b.mask), all.empty() ? nullptr : all.front());
        // The same places are tried with a circle of half the box's width, so a box 8 wide becomes
        // a circle of radius 4.
        const auto around = Physics2D::OverlapCircleAll(b.centre, b.size.x * 0.5f, b.mask);
        EXPECT_EQ(Physics2D::OverlapCircle(b.centre, b.size.x * 0.5f, b.mask), around.empty() ? nullptr : around.front());
        found += !all.empty();
        for (size_t i = 0; i < all.size(); ++i)  // each collider once, the capsule too
            EXPECT_EQ(std::count(all.begin(), all.end(), all[i]), 1);
    }
    // Four of the five boxes must find something; otherwise the comparisons above could pass on
    // empty lists alone.
    EXPECT_EQ(found, 4);
}

TEST_F(QueryTest, OverlapsFindEveryCollider) {
    // The circle spans x = 3.4 to 5.6 and just reaches the faces at 3.5 and 5.5. With radius 0.9
    // it spans 3.6 to 5.4 and fits between the posts.
    auto around = Physics2D::OverlapCircleAll({4.5f, 0}, 1.1f);
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 0.9f), nullptr);
    // The centres are 0.9 apart, less than the two radii together (1.0).
    EXPECT_EQ(Physics2D::OverlapCircle({12, 0.9f}, 0.5f), ball_);
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.5f, 0}, 1.1f, 1 << 9).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({9.2f, 0.9f}), far_);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    // This box covers x = 2 to 10 and stops before the ball at 11.5. The next covers 4 to 8,
    // between the near post's end at 3.5 and the far post's start at 8.5.
    EXPECT_EQ(Physics2D::OverlapBoxAll({6, 0}, {8, 1}, 0).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({6, 0}, {4, 1}, 0).size(), 1u);

    ContactFilter2D filter;
    filter.useLayerMask = true;
    filter.layerMask = 1 << 0;
    // The filter itself lets triggers in, so the zone counts here without SetQueriesHitTriggers.
    filter.useTriggers = true;
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 2.0f, filter, found), 2) << "the zone and the near post";
}

}  // namespace
}  // namespace bb::testing
