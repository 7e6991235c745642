/*
 * Checks convex decomposition and hull building on outlines whose results can be worked out by
 * hand. Pieces are judged by their summed area, size and convexity rather than by exact corners,
 * so the way an outline is cut up may change.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bb {
namespace {

// The area is signed, so a clockwise piece would lower the total instead of adding to it.
float Area(const std::vector<std::vector<Vec2>>& pieces) {
    float total = 0;
    for (const auto& p : pieces) total += SignedArea2(p) * 0.5f;
    return total;
}

// Expects counter-clockwise order, where no corner turns right; the small tolerance admits corners
// on a straight line.
bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Vec2::Cross(b - a, c - b) < -1e-6f) return false;
    }
    return true;
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
    float area;
};

TEST(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<Vec2> circle;
    for (int i = 0; i < 20; ++i) circle.push_back(Rotate({1, 0}, i * 18.0f));
    std::vector<Vec2> clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // A staircase as a picture's pixel outline would give.
    std::vector<Vec2> stairs = {{0, 0}};
    // Column i reaches from y = i up to 8, so the area is 8 + 7 + ... + 1 = 36.
    for (int i = 0; i < 8; ++i) {
        stairs.push_back({static_cast<float>(i + 1), static_cast<float>(i)});
        stairs.push_back({static_cast<float>(i + 1), static_cast<float>(i + 1)});
    }
    stairs.push_back({0, 8});
    const Outline cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5f},
        {"L clockwise", clockwiseL, 3.0f},
        {"20-gon", circle, 20 * 0.5f * std::sin(18 * kDeg2Rad)},
        {"stairs", stairs, 36.0f},
        {"repeated points", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}, 4.0f},
    };
    for (const Outline& c : cases) {
        auto pieces = DecomposeConvex(c.points);
        ASSERT_FALSE(pieces.empty()) << c.name;
        EXPECT_NEAR(Area(pieces), c.area, 1e-3f) << c.name;
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GE(p.size(), 3u) << c.name;
            EXPECT_TRUE(Convex(p)) << c.name;
        }
    }
    // The outline has 18 corners, which makes 16 triangles, so 9 pieces can't be met without
    // merging.
    EXPECT_LE(DecomposeConvex(stairs).size(), 9u) << "triangles are merged back together";
}

TEST(PolygonDecompositionTest, DegenerateOutlinesGiveNothing) {
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    // Points on one line enclose no area.
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {NAN, 1}, {2, 2}}).empty());
    // A bow tie crosses itself: it still ends in valid pieces.
    for (const auto& p : DecomposeConvex(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}))
        EXPECT_TRUE(Convex(p));
}

TEST(PolygonDecompositionTest, HullWeldsAndDropsInnerPoints) {
    // (1, 0.0001) welds with (1, 0), while the centre and the point on the bottom edge are
    // dropped, leaving four corners.
    auto hull = ConvexHull(
        std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}, {1, 0.0001f}, {0.5f, 0}}, 0.001f);
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_GT(SignedArea2(hull), 0.0f) << "counter-clockwise";
    // All three points lie within the weld distance, so no polygon remains.
    EXPECT_TRUE(ConvexHull(std::vector<Vec2>{{0, 0}, {0.0001f, 0}, {0, 0.0001f}}, 0.001f).empty());
}

}  // namespace
}  // namespace bb
