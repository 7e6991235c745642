// The thrown path: its two waypoints and the point a fraction of the way along it.
#include <gtest/gtest.h>

#include "game/machines/flying/BezierCurveMove.h"

namespace game {
namespace {

void ExpectNear(bb::Vec3 a, bb::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BezierCurveMoveTest, AnArchFromTheOriginToEightPassesAQuarterUpAndEndsThreeQuartersDown) {
    const auto w = BezierCurveMove::Waypoints({0, 0, 0}, {8, 0, 0}, 5);
    ExpectNear(w[0], {1, 1.25f, 0});
    ExpectNear(w[1], {7, 1.25f, 0});
    // A raised start and a lower end keep the same rule.
    const auto v = BezierCurveMove::Waypoints({0, 2, 0}, {4, 0, 0}, 2);
    ExpectNear(v[0], {0.5f, 2.25f, 0});  // top (2, 3)
    ExpectNear(v[1], {3.5f, 0.75f, 0});
}

TEST(BezierCurveMoveTest, ThePathRunsAlongItsSegmentsByLength) {
    const std::array<bb::Vec3, 3> path{bb::Vec3{0, 0, 0}, bb::Vec3{3, 0, 0}, bb::Vec3{3, 1, 0}};
    const struct {
        float t;
        bb::Vec3 at;
    } cases[] = {{0, {0, 0, 0}}, {0.5f, {2, 0, 0}}, {0.75f, {3, 0, 0}}, {0.875f, {3, 0.5f, 0}}, {1, {3, 1, 0}},
                 {-1, {0, 0, 0}}, {2, {3, 1, 0}}};
    for (const auto& c : cases) ExpectNear(BezierCurveMove::AlongPath(path, c.t), c.at);
    // A path of no length stays at its end.
    const std::array<bb::Vec3, 3> still{bb::Vec3{1, 1, 0}, bb::Vec3{1, 1, 0}, bb::Vec3{1, 1, 0}};
    ExpectNear(BezierCurveMove::AlongPath(still, 0.3f), {1, 1, 0});
}

}  // namespace
}  // namespace game
