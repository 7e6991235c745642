// The main menu, reached through the loading bar as a player reaches it, looks the same whether
// the frame skips what the menu hides (the loading screen, the world) and reuses the picture of
// an unchanged interface, or draws everything.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

class HiddenDrawingTest : public ShellScenario {
protected:
    Image Capture(bool full) {
        host->renderer().fullRedraw = full;
        Image frame = host->renderer().CaptureFrame();
        host->renderer().fullRedraw = false;
        return frame;
    }
    // Pixels that differ, with the first one's place for the message.
    static int Differences(const Image& a, const Image& b, std::string* where) {
        if (a.width != b.width || a.height != b.height) return -1;
        int count = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (!(a.GetPixel(x, y) == b.GetPixel(x, y)) && count++ == 0)
                    *where = std::to_string(x) + "," + std::to_string(y);
        return count;
    }
    void ExpectSame(const Image& a, const Image& b) {
        std::string where;
        EXPECT_EQ(Differences(a, b, &where), 0) << "first at " << where;
    }
};

TEST_F(HiddenDrawingTest, MenuLooksTheSameWithHiddenScreensSkippedAndItsPictureReused) {
    ReachMenu();
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupMenu"});
    ASSERT_EQ(Screen()["current"], "Loading");  // still there, under the menu

    Image full = Capture(true);
    const RenderStats fullStats = host->renderer().stats();
    Image skipping = Capture(false);
    const RenderStats skippingStats = host->renderer().stats();
    Image reused = Capture(false);
    const RenderStats reusedStats = host->renderer().stats();

    ASSERT_GT(full.width, 0);
    ExpectSame(full, skipping);
    ExpectSame(full, reused);
    // The full draw had the world's camera and the loading screen; the skipping one neither, and
    // the next frame drew no triangle at all.
    EXPECT_EQ(fullStats.cameras, 1);
    EXPECT_EQ(skippingStats.cameras, 0);
    EXPECT_LT(skippingStats.triangles, fullStats.triangles);
    EXPECT_EQ(reusedStats.triangles, 0);

    // A changed label is drawn again, not shown from the kept picture.
    game::PopupMenu* menu = game::PopupMenu::instance.Get();
    ASSERT_NE(menu, nullptr);
    Transform* logo = menu->transform().Find("Title/Logo");
    ASSERT_NE(logo, nullptr);
    logo->gameObject()->GetComponent<Text>()->SetText("brawl");
    Image changed = Capture(false);
    EXPECT_GT(host->renderer().stats().triangles, 0);
    std::string where;
    EXPECT_GT(Differences(changed, reused, &where), 0);
    ExpectSame(changed, Capture(true));
}

TEST_F(HiddenDrawingTest, MapBehindATranslucentInterfaceIsStillDrawn) {
    ReachMenuQuickly();
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    Image full = Capture(true);
    Image skipping = Capture(false);
    EXPECT_EQ(host->renderer().stats().cameras, 1);
    ExpectSame(full, skipping);
}

}  // namespace
}  // namespace bb::scenario
