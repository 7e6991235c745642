// The small companions of the breakable meshes: the collider fitted to a picture, and the scene
// singleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/AutoUpdatePolygonCollider.h"
#include "game/figures/BreakMeshManager.h"
#include "game/figures/MeshTypes.h"

namespace game {
namespace {

using bb::Vec2;

// A picture whose opaque texels are the '#' of the rows, top row first.
std::shared_ptr<bb::Texture> Drawn(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first; characters past that width are ignored.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    auto texture = bb::Texture::Create(w, h);
    // Texel y grows upwards while the rows are listed from the top, so with three rows, row 0 is
    // written at y = 2 and row 2 at y = 0.
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (rows[row][x] == '#') texture->SetPixel32(x, h - 1 - row, {255, 255, 255, 255});
    return texture;
}

// The outline turned to start at its lowest-leftmost corner, so outlines compare as cycles.
std::vector<Vec2> FromLowestCorner(std::vector<Vec2> points) {
    // Corners on the same lowest edge tie on y, so the smaller x decides. Rotating keeps the
    // cyclic order and the winding, which means a clockwise outline still fails the comparison.
    auto lowest = std::min_element(points.begin(), points.end(),
                                   [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::rotate(points.begin(), lowest, points.end());
    return points;
}

// Shoelace sum over the closed outline, positive when it runs counter-clockwise. The unit square
// (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, twice its area; the modulo joins the last
// corner back to the first.
float TwiceArea(const std::vector<Vec2>& p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) sum += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return sum;
}

TEST(MeshOutline, FollowsTheLargestPieceCounterClockwise) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Vec2> outline;  // texel corners, pivot at the bottom-left
    };
    // Only true corners are expected: the bottom edge of the L goes straight from (0,0) to (3,0),
    // with no points at x = 1 or 2. In the touching case the block of four texels wins over the
    // single one that shares its corner (2,2).
    const Case cases[] = {
        {"an L", {"....", "#...", "###."}, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"a ring: its hole is not part of the outline",
         {"###", "#.#", "###"},
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}}},
        {"pieces touching at a corner stay apart", {"..#", "##.", "##."}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"a notch", {"#.#", "###"}, {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"nothing opaque", {"...", "..."}, {}},
    };
    for (const Case& c : cases) {
        // With one texel per unit and the pivot at (0,0), local coordinates equal texel corner
        // indices.
        auto sprite = bb::Sprite::Create(Drawn(c.rows), {0, 0}, 1);
        std::vector<Vec2> outline = AutoUpdatePolygonCollider::OutlineOf(*sprite);
        if (!outline.empty()) outline = FromLowestCorner(outline);
        EXPECT_EQ(outline, c.outline) << c.what;
        // An empty outline sums to 0 and would fail the strict comparison.
        if (!outline.empty()) {
            EXPECT_GT(TwiceArea(outline), 0) << c.what;
        }
    }
}

TEST(MeshOutline, IsInTheSpritesLocalUnitsAroundItsPivot) {
    // 4 x 2 texels at 2 per unit, with the pivot in the middle, reach from -1 to 1 across and from
    // -0.5 to 0.5 up.
    auto sprite = bb::Sprite::Create(Drawn({"####", "####"}), {0.5f, 0.5f}, 2);  // 2 x 1 units
    EXPECT_EQ(FromLowestCorner(AutoUpdatePolygonCollider::OutlineOf(*sprite)),
              (std::vector<Vec2>{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}));

    auto l = bb::Sprite::Create(Drawn({"#..", "###"}), {0, 0}, 1);
    // Flipping negates x around the pivot, so (3,1) becomes (-3,1). Mirroring alone would also
    // reverse the winding, so the corner order has to be turned round as well.
    std::vector<Vec2> flipped = AutoUpdatePolygonCollider::OutlineOf(*l, true);
    EXPECT_GT(TwiceArea(flipped), 0) << "mirrored outlines stay counter-clockwise";
    EXPECT_EQ(FromLowestCorner(flipped),
              (std::vector<Vec2>{{-3, 0}, {0, 0}, {0, 2}, {-1, 2}, {-1, 1}, {-3, 1}}));
}

class MeshFittedCollider : public ::testing::Test {
protected:
    void SetUp() override { RegisterMeshTypes(); }
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
};

TEST_F(MeshFittedCollider, TheFirstPathTakesThePictureShapeAtTheFirstFrame) {
    bb::GameObject* go = bb::GameObject::Create("Custom");
    go->transform().SetPosition(bb::Vec3{3, 4, 0});  // the path is local: the position does not enter it
    auto* renderer = go->AddComponent<bb::SpriteRenderer>();
    // At 10 texels per unit the three-texel base becomes 0.3 units long.
    renderer->sprite = bb::Sprite::Create(Drawn({"#..", "###"}), {0, 0}, 10);
    auto* collider = go->AddComponent<bb::PolygonCollider2D>();
    go->AddComponent<AutoUpdatePolygonCollider>();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(FromLowestCorner(collider->points()),
              (std::vector<Vec2>{{0, 0}, {0.3f, 0}, {0.3f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.2f}, {0, 0.2f}}));
    // The inner corner at (0.1, 0.1) makes the L concave, so one convex piece cannot cover it.
    EXPECT_GE(collider->pieceCount(), 2) << "the concave outline is split into convex pieces";
}

TEST_F(MeshFittedCollider, AMissingPieceIsNamedAndNothingChanges) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it must be replaced before this test
    // returns.
    bb::LogSink previous = bb::SetLogSink([&](bb::LogLevel level, std::string_view text) {
        if (level != bb::LogLevel::Info) logged.emplace_back(text);
    });
    bb::GameObject* noCollider = bb::GameObject::Create("NoCollider");
    noCollider->AddComponent<bb::SpriteRenderer>()->sprite = bb::Sprite::Create(Drawn({"#"}), {0, 0}, 1);
    auto* fitter = noCollider->AddComponent<AutoUpdatePolygonCollider>();
    bb::GameObject* noRenderer = bb::GameObject::Create("NoRenderer");
    auto* collider = noRenderer->AddComponent<bb::PolygonCollider2D>();
    // A copy taken before the frame, so that a later change to the collider cannot alter the
    // expected value.
    const std::vector<Vec2> before = collider->points();
    noRenderer->AddComponent<AutoUpdatePolygonCollider>();
    engine.Frame(1.0f / 60);
    // Put back ahead of the assertions: a failing ASSERT leaves the test at once and would leave a
    // sink pointing at a dead list.
    bb::SetLogSink(std::move(previous));

    // One message per incomplete object, in creation order. The check is fatal because the next
    // lines index both entries.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("PolygonCollider2D"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("SpriteRenderer"), std::string::npos) << logged[1];
    EXPECT_EQ(collider->points(), before);
    EXPECT_FALSE(fitter->UpdateCollider());
}

TEST(MeshManager, ASecondCopyRemovesItself) {
    bb::Engine engine;
    auto* first = bb::GameObject::Create("Managers")->AddComponent<BreakMeshManager>();
    bb::GameObject* other = bb::GameObject::Create("MoreManagers");
    // The copy is destroyed during the frame, so it is held through a Ref, which then tests false;
    // a raw pointer would dangle.
    bb::Ref<BreakMeshManager> second = other->AddComponent<BreakMeshManager>();
    EXPECT_EQ(BreakMeshManager::Instance(), first);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(BreakMeshManager::Instance(), first);
    EXPECT_EQ(other->GetComponent<BreakMeshManager>(), nullptr) << "the copy is gone";
    EXPECT_FALSE(second);
    EXPECT_NE(other->scene(), nullptr) << "its object stays";

    // The instance is checked after another frame, once the destruction has been carried out. The
    // pointer first must not be used from here on.
    bb::Destroy(first->gameObject());
    engine.Frame(1.0f / 60);
    EXPECT_EQ(BreakMeshManager::Instance(), nullptr);
}

}  // namespace
}  // namespace game
