// Screen-space overlays, render targets and screenshots.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "RenderTestScene.h"
#include "engine/assets/Png.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// The tests place sprites or overlays at known spots, render through the shared 200x100 scene and
// compare single pixels. Overlay rectangles count y from the bottom while images read back count
// rows from the top, so the expected rows are flipped. Overlay callbacks run inside the draw call,
// after the world has been rendered. The last test builds its own device instead of using the
// fixture, so it has to put the global screen size back itself.
TEST_F(RenderScene, OverlaysDrawAfterTheWorldInScreenPixelsFromTheBottomLeft) {
    AddSprite("World", SolidTexture(200, 100, kBlue), {0, 0});
    std::vector<int> order;
    system->AddOverlay(
        [&](bb::ScreenDraw& screen) {
            order.push_back(2);
            screen.FillRect({0, 0, 10, 5}, Color::FromBytes(255, 0, 0));  // bottom-left corner
        },
        10);
    // Added second and with no order given, yet expected to run before the overlay of order 10, so
    // order decides and not insertion.
    int early = system->AddOverlay([&](bb::ScreenDraw& screen) {
        order.push_back(1);
        EXPECT_EQ(screen.width(), kWidth);
        auto tex = SolidTexture(2, 2, kGreen);
        screen.DrawTexture(tex, {190, 90, 10, 10});  // top-right corner
        // The clip spans x 50 to 60 and would hide the red corner at x 0 to 10. That corner is
        // drawn by the next overlay, so a clip that leaked would fail the red checks.
        screen.SetClip({50, 0, 10, 100});
        screen.FillRect({0, 40, 200, 20}, Color::FromBytes(255, 255, 255));  // only x 50..60 shows
    });
    Image frame = Draw();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(At(frame, 0, 99), kRed);
    EXPECT_EQ(At(frame, 9, 95), kRed);
    // The rectangle is 5 pixels high from the bottom, which is image rows 95 to 99, so row 94 is
    // the first one above it.
    EXPECT_EQ(At(frame, 9, 94), kBlue);
    EXPECT_EQ(At(frame, 199, 0), kGreen);
    EXPECT_EQ(At(frame, 190, 9), kGreen);
    EXPECT_EQ(At(frame, 55, 50), kWhite);
    EXPECT_EQ(At(frame, 45, 50), kBlue) << "clipped";
    EXPECT_EQ(At(frame, 65, 50), kBlue) << "clipped";
    EXPECT_EQ(At(frame, 11, 99), kBlue) << "clip is reset between overlays";

    system->RemoveOverlay(early);
    order.clear();
    frame = Draw();
    EXPECT_EQ(order, (std::vector<int>{2}));
    EXPECT_EQ(At(frame, 199, 0), kBlue);
}

TEST_F(RenderScene, ScreenshotSavesTheFrameAsPng) {
    AddSprite("S", SolidTexture(20, 10, kRed), {0, 0}, {0, 0});
    fs::path file = fs::temp_directory_path() / ("bb_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(system->SaveScreenshot(file));
    auto saved = bb::LoadPngFile(file);
    // Removed before the assertion, so a failed load leaves no file behind.
    fs::remove(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, kWidth);
    EXPECT_EQ(saved->height, kHeight);
    // With its pivot at the bottom-left corner the sprite covers columns 100 to 119 and rows 40 to
    // 49.
    EXPECT_EQ(saved->GetPixel(100, 49), kRed);
    EXPECT_EQ(saved->GetPixel(99, 49), kBlack);
    EXPECT_EQ(*saved, system->CaptureFrame());
    EXPECT_FALSE(system->SaveScreenshot(fs::path("/nonexistent-dir/x/shot.png")));
}

TEST_F(RenderScene, RenderTargetsReadBackAndBecomeTextures) {
    AddSprite("S", SolidTexture(40, 40, kGreen), {0, 0}, {0, 0});
    bb::RenderTarget small(*device, 40, 20);  // the same view squeezed into fewer pixels
    system->RenderTo(small);
    Image pixels = small.ReadPixels();
    ASSERT_EQ(pixels.width, 40);
    EXPECT_EQ(pixels.GetPixel(20, 9), kGreen);  // world (0..4) at 2 pixels per unit
    EXPECT_EQ(pixels.GetPixel(19, 9), kBlack);
    auto texture = small.ToTexture();
    EXPECT_EQ(texture->width(), 40);
    // Row 9 from the top of a 20 row picture is row 10 from the bottom.
    EXPECT_EQ(texture->GetPixel32(20, 20 - 1 - 9), kGreen) << "texture rows count from the bottom";
}

TEST(RenderDevice, HeadlessUsesTheSoftwareRendererAndTracksTheScreenSize) {
    bb::RenderDeviceOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 240;
    auto device = bb::RenderDevice::Create(options);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->headless());
    EXPECT_EQ(device->rendererName(), "software");
    EXPECT_EQ(device->width(), 320);
    EXPECT_EQ(bb::Screen::height(), 240);
    device->ToggleFullscreen();  // no fullscreen without a display
    EXPECT_FALSE(device->fullscreen());
    bb::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace rendertest
