/*
 * Checks how a text element rasterises, wraps, reports its size and shrinks to its box. The
 * fixture builds one 400x200 label on a 1920x1080 output, where the scale is 1 and units equal
 * pixels. Tests change the label's public fields directly and then draw it or ask for its size, so
 * a change has to be noticed at the next use, not at the assignment.
 */
#include "UiTestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"

using namespace bb;
using uitest::CanvasJson;

namespace {

class Texts : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        SetOutput(1920, 1080);
        ASSERT_TRUE(FontLibrary::Instance().available()) << "the build's Fonts/DejaVuSans.ttf is missing";
        canvas = Build(CanvasJson(R"({"name": "Label", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 200]},
            {"type": "Text", "text": "Hello", "fontSize": 40, "outlineWidth": 3}]})"));
        label = Get<Text>(canvas, "Label");
    }
    // Gathers the frame's items anew and draws them straight into the mesh, without a renderer.
    // Clearing first leaves only the latest draw in it, which the run count and the vertex checks
    // depend on.
    void Draw() {
        mesh.Clear();
        UiFrame frame = UiFrame::Build();
        for (const UiDrawItem& item : frame.items()) item.graphic->Draw(mesh, {item.scaleFactor, item.alpha});
    }
    GameObject* canvas = nullptr;
    Text* label = nullptr;
    UiMesh mesh;
};

TEST_F(Texts, RasterisedOnceUntilTheWordsOrSizeChange) {
    Draw();
    Draw();
    EXPECT_EQ(label->renderCount(), 1);
    ASSERT_EQ(mesh.runs().size(), 2u);  // outline picture, then the letters
    EXPECT_EQ(mesh.runs()[0].texture->name, "ui/text-outline");

    label->color = {1, 0, 0, 1};  // colours are applied when drawing
    Draw();
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_NEAR(mesh.vertices().back().color.g, 0, 1e-6f);

    label->text = "Hello there";
    Draw();
    EXPECT_EQ(label->renderCount(), 2);
    // Size and weight change in separate draws, so the count goes from 2 to 3 and then to 4.
    label->fontSize = 50;
    Draw();
    label->bold = true;
    Draw();
    EXPECT_EQ(label->renderCount(), 4);
    Draw();
    EXPECT_EQ(label->renderCount(), 4);

    // A new output scale needs sharper letters.
    SetOutput(2400, 1350);
    Draw();
    EXPECT_EQ(label->renderCount(), 5);
}

TEST_F(Texts, WrapsAtTheRectangleAndAligns) {
    label->text = "one two three four five six seven eight nine ten";
    Vec2 wrapped = label->textSize();
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, 2 * 40);  // several lines
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    Vec2 line = label->textSize();
    EXPECT_GT(line.x, 400);
    // The limit is 78, below the 80 that two lines of 40 would take, so the text must be on one
    // line.
    EXPECT_LT(line.y, 1.5f * 40 * 1.3f);

    // Upper-left alignment puts the letters' picture at the rectangle's top-left corner.
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    label->alignment = TextAnchor::UpperLeft;
    label->outlineWidth = 0;
    Draw();
    Rect world = label->rectTransform().worldRect();
    float minX = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : mesh.vertices()) {
        minX = std::min(minX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    // The tolerance of 1.01 around x - 1 lets the picture start up to two pixels outside the
    // rectangle but not inside it; the top edge below works the same way.
    EXPECT_NEAR(minX, world.x - 1, 1.01f);
    EXPECT_NEAR(maxY, world.yMax() + 1, 1.01f);
}

TEST_F(Texts, PreferredSizeDrivesAFitter) {
    GameObject* go = canvas->transform().Find("Label")->gameObject();
    auto* fitter = go->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->text = "A much longer caption than before";
    UpdateCanvasLayouts();
    Rect r = label->rectTransform().rect();
    EXPECT_NEAR(r.width, label->textSize().x, 0.01f);
    EXPECT_NEAR(r.height, label->textSize().y, 0.01f);
    // Wider than the template's 400, so the fitter has replaced that size.
    EXPECT_GT(r.width, 400);
}

TEST_F(Texts, BestFitShrinksToFit) {
    label->text = "A caption far too long for its little box at this size";
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->bestFit = true;
    label->minFontSize = 10;
    label->fontSize = 80;
    // Wrapping is off, so only a smaller font can bring the line within 400.
    EXPECT_LT(label->effectiveFontSize(), 20);
    EXPECT_LE(label->textSize().x, 400.5f);
}

}  // namespace
