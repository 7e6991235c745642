// Where sprites land on screen: pivot, mirroring, rotation, tint and drawing order.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace rendertest {
namespace {

using bb::Vec2;
using bb::Vec3;

struct PivotCase {
    Vec2 pivot;
    int left, top;  // expected top-left output pixel of a 4x2 sprite placed at world (1, 1)
};

void PrintTo(const PivotCase& c, std::ostream* os) {
    *os << "pivot(" << c.pivot.x << ", " << c.pivot.y << ")";
}

class SpritePlacement : public RenderScene, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(SpritePlacement, PivotLandsOnTheObjectPosition) {
    const PivotCase& c = GetParam();
    AddSprite("S", SolidTexture(4, 2, kRed), {1, 1}, c.pivot);
    Image frame = Draw();
    for (int y = c.top - 1; y <= c.top + 2; ++y) {
        for (int x = c.left - 1; x <= c.left + 4; ++x) {
            bool inside = x >= c.left && x < c.left + 4 && y >= c.top && y < c.top + 2;
            EXPECT_EQ(At(frame, x, y), inside ? kRed : kBlack) << "pixel " << x << "," << y;
        }
    }
}

// World (1, 1) is output pixel corner (110, 40).
INSTANTIATE_TEST_SUITE_P(Pivots, SpritePlacement,
                         ::testing::Values(PivotCase{{0, 0}, 110, 38}, PivotCase{{0.5f, 0.5f}, 108, 39},
                                           PivotCase{{1, 1}, 106, 40}, PivotCase{{0, 1}, 110, 40},
                                           PivotCase{{0.25f, 0}, 109, 38}));

// Left texel column red, the rest green: shows which way the picture faces.
std::shared_ptr<bb::Texture> FacingTexture() {
    auto t = SolidTexture(4, 2, kGreen);
    t->SetPixel32(0, 0, kRed);
    t->SetPixel32(0, 1, kRed);
    t->Apply();
    return t;
}

TEST_F(RenderScene, NegativeScaleAndFlipMirrorAroundThePivot) {
    // Pivot at the left edge: mirrored, the picture extends to the left of the object instead.
    auto* plain = AddSprite("Plain", FacingTexture(), {-5, 2}, {0, 0});
    auto* scaled = AddSprite("Scaled", FacingTexture(), {5, 2}, {0, 0});
    scaled->transform().SetLocalScale({-1, 1, 1});
    auto* flipped = AddSprite("Flipped", FacingTexture(), {5, -2}, {0, 0});
    flipped->flipX = true;
    // Mirrored parent: the child is mirrored too, and its offset is mirrored.
    bb::GameObject* parent = bb::GameObject::Create("Parent");
    parent->transform().SetLocalScale({-1, 1, 1});
    parent->transform().SetPosition(Vec3{-5, -2, 0});
    auto* child = AddSprite("Child", FacingTexture(), {1, 0}, {0, 0}, &parent->transform());
    ASSERT_TRUE(scaled->transform().mirrored());
    ASSERT_TRUE(child->transform().mirrored());
    (void)plain;

    Image frame = Draw();
    // Plain: x 50..53 (world -5..-4.6), red at the left.
    EXPECT_EQ(At(frame, 50, 29), kRed);
    EXPECT_EQ(At(frame, 53, 29), kGreen);
    EXPECT_EQ(At(frame, 49, 29), kBlack);
    // Scaled -1: x 146..149 (world 4.6..5), red at the right, nothing right of the pivot.
    EXPECT_EQ(At(frame, 149, 29), kRed);
    EXPECT_EQ(At(frame, 146, 29), kGreen);
    EXPECT_EQ(At(frame, 150, 29), kBlack);
    // flipX draws the same as a negative scale.
    EXPECT_EQ(At(frame, 149, 69), kRed);
    EXPECT_EQ(At(frame, 146, 69), kGreen);
    EXPECT_EQ(At(frame, 150, 69), kBlack);
    // Child at local x 1 under a mirrored parent at x -5: pivot at world -6, picture to its left.
    EXPECT_EQ(At(frame, 39, 69), kRed);
    EXPECT_EQ(At(frame, 36, 69), kGreen);
    EXPECT_EQ(At(frame, 40, 69), kBlack);
}

TEST_F(RenderScene, RotationTurnsAroundThePivotAndTintMultiplies) {
    auto* r = AddSprite("Turned", FacingTexture(), {0, 0}, {0, 0});
    r->transform().SetLocalRotation(90);  // the picture's x axis now points up
    r->color = {1, 1, 1, 1};
    auto* tinted = AddSprite("Tinted", SolidTexture(2, 2, kWhite), {-5, 0}, {0, 0});
    tinted->color = Color::FromBytes(255, 0, 255);
    Image frame = Draw();
    // Columns of the picture become rows: red row at the bottom (y 49), green above up to y 46;
    // the picture's height (2 texels) goes to the left of the pivot: x 98..99.
    EXPECT_EQ(At(frame, 99, 49), kRed);
    EXPECT_EQ(At(frame, 98, 49), kRed);
    EXPECT_EQ(At(frame, 99, 46), kGreen);
    EXPECT_EQ(At(frame, 100, 48), kBlack);
    EXPECT_EQ(At(frame, 99, 45), kBlack);
    EXPECT_EQ(At(frame, 50, 49), (Image::Rgba{255, 0, 255, 255}));
}

struct OrderCase {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class SortingOrder : public RenderScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, DecidesWhichSpriteCoversTheOther) {
    const OrderCase& c = GetParam();
    auto* a = AddSprite("A", SolidTexture(4, 4, kRed), {0, 0});
    auto* b = AddSprite("B", SolidTexture(4, 4, kBlue), {0, 0});
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    a->transform().SetLocalPosition({0, 0, c.zA});
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    b->transform().SetLocalPosition({0, 0, c.zB});
    Image frame = Draw();
    EXPECT_EQ(At(frame, 100, 50), c.aOnTop ? kRed : kBlue) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortingOrder,
    ::testing::Values(
        OrderCase{"higher order on top", "Default", 1, 0, "Default", 0, 0, true},
        OrderCase{"lower order below", "Default", -1, 0, "Default", 0, 0, false},
        OrderCase{"later layer beats order", "Unit", -100, 0, "Ground", 100, 0, true},
        OrderCase{"Background is behind Default", "Background", 5, 0, "Default", 0, 0, false},
        OrderCase{"same order: nearer z on top", "Default", 0, -1, "Default", 0, 1, true},
        OrderCase{"same order and z: the newer on top", "Default", 0, 0, "Default", 0, 0, false},
        OrderCase{"unknown layer counts as Default", "NoSuchLayer", 1, 0, "Default", 0, 0, true}));

TEST_F(RenderScene, SortingLayerIdFollowsTheConfiguredList) {
    auto& layers = bb::SortingLayers::Instance();
    ASSERT_EQ(layers.names().front(), "Background");
    auto* r = AddSprite("S", SolidTexture(1, 1, kRed), {0, 0});
    r->sortingLayerName = "Effect";
    EXPECT_EQ(r->sortingLayerID(), layers.IdOf("Effect"));
    EXPECT_GT(layers.IdOf("Effect"), layers.IdOf("Unit"));
    r->SetSortingLayerID(layers.IdOf("UI"));
    EXPECT_EQ(r->sortingLayerName, "UI");
    EXPECT_EQ(r->sortingLayerID(), layers.IdOf("UI"));
}

TEST_F(RenderScene, InactiveDisabledAndCulledRenderersAreNotDrawn) {
    auto* hidden = AddSprite("Hidden", SolidTexture(2, 2, kRed), {0, 0});
    hidden->SetEnabled(false);
    auto* off = AddSprite("Off", SolidTexture(2, 2, kRed), {2, 0});
    off->gameObject()->SetActive(false);
    auto* far = AddSprite("Far", SolidTexture(2, 2, kRed), {100, 0});
    auto* shown = AddSprite("Shown", SolidTexture(2, 2, kGreen), {-2, 0});
    Image frame = Draw();
    EXPECT_EQ(AtWorld(frame, 0, 0), kBlack);
    EXPECT_EQ(AtWorld(frame, 2, 0), kBlack);
    EXPECT_EQ(AtWorld(frame, -2, 0), kGreen);
    EXPECT_FALSE(far->isVisible());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(system->stats().renderers, 1);
    EXPECT_EQ(system->stats().culled, 1);
    // A camera that does not draw the object's layer culls it too.
    shown->gameObject()->layer = 5;
    camera->cullingMask = ~(1u << 5);
    frame = Draw();
    EXPECT_EQ(AtWorld(frame, -2, 0), kBlack);
}

}  // namespace
}  // namespace rendertest
