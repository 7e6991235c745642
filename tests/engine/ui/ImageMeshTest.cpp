#include "UiTestWorld.h"
#include "engine/ui/ShapeTextures.h"
#include "engine/ui/UiImage.h"

using namespace bb;
using uitest::CanvasJson;

namespace {

class ImageMesh : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        SetOutput(1920, 1080);
        canvas = Build(CanvasJson(R"({"name": "Box", "components": [
            {"type": "RectTransform", "preset": "bottomLeft", "anchoredPosition": [100, 100], "sizeDelta": [400, 200]},
            {"type": "Image", "color": "#ff0000"}]})"));
        image = Get<UiImage>(canvas, "Box");
    }
    const UiMesh& Draw() {
        mesh.Clear();
        image->Draw(mesh, {1, 1});
        return mesh;
    }
    // Box of the mesh's vertices.
    Rect Extent() {
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const UiVertex& v : mesh.vertices()) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return Rect::MinMax(lo, hi);
    }
    GameObject* canvas = nullptr;
    UiImage* image = nullptr;
    UiMesh mesh;
};

TEST_F(ImageMesh, PlainRoundedAndLayeredShapes) {
    Draw();
    ASSERT_EQ(mesh.runs().size(), 1u);
    EXPECT_EQ(mesh.runs()[0].texture, nullptr);
    EXPECT_EQ(mesh.indices().size(), 6u);
    uitest::ExpectRect(Extent(), 100, 100, 400, 200);

    // Round corners: nine slices of one cached shape texture.
    image->radius = 30;
    Draw();
    EXPECT_EQ(mesh.indices().size(), 9u * 6);
    EXPECT_EQ(mesh.runs()[0].texture, RoundedRectTexture(30));
    // A radius beyond half the short side makes a pill, not overlapping corners.
    image->radius = 500;
    Draw();
    EXPECT_EQ(mesh.runs()[0].texture, RoundedRectTexture(100));

    // Shadow and outline are drawn first, under the face (a pill has no middle row of slices).
    image->shadowColor = {0, 0, 0, 0.5f};
    image->shadowOffset = {0, -10};
    image->outlineWidth = 6;
    Draw();
    EXPECT_EQ(mesh.indices().size(), 3u * 6 * 6);
    uitest::ExpectRect(Extent(), 94, 90, 412, 216);
}

TEST_F(ImageMesh, FilledModesCutTheShape) {
    image->imageType = ImageType::Filled;
    image->fillAmount = 0.25f;
    Draw();
    uitest::ExpectRect(Extent(), 100, 100, 100, 200);
    image->fillOrigin = FillOrigin::Right;
    Draw();
    uitest::ExpectRect(Extent(), 400, 100, 100, 200);
    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = FillOrigin::Bottom;
    image->fillAmount = 0.5f;
    Draw();
    uitest::ExpectRect(Extent(), 100, 100, 400, 100);

    // Radial from the top, clockwise: a quarter covers the top-right quadrant only.
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = FillOrigin::Top;
    image->fillAmount = 0.25f;
    Draw();
    uitest::ExpectRect(Extent(), 300, 200, 200, 100, 0.01f);
    image->fillAmount = 0;
    Draw();
    EXPECT_TRUE(mesh.indices().empty());
}

TEST_F(ImageMesh, GroupAlphaAndTintMultiply) {
    image->SetTint({0.5f, 1, 1, 0.5f});
    mesh.Clear();
    image->Draw(mesh, {1, 0.5f});
    Color c = mesh.vertices()[0].color;
    EXPECT_NEAR(c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(c.a, 0.25f, 1e-6f);
}

TEST(ShapeTextures, RoundedCornersAreSmoothAndCached) {
    auto t = RoundedRectTexture(8);
    EXPECT_EQ(t->width(), 18);
    EXPECT_EQ(t.get(), RoundedRectTexture(8).get());
    EXPECT_EQ(t->GetPixel32(0, 0).a, 0);    // the corner is cut
    EXPECT_EQ(t->GetPixel32(9, 9).a, 255);  // the middle is solid
    EXPECT_EQ(t->GetPixel32(9, 0).a, 255);  // edges between corners are solid
    int soft = t->GetPixel32(2, 2).a;       // on the arc: partly covered
    EXPECT_GT(soft, 0);
    EXPECT_LT(soft, 255);
}

}  // namespace
