// Rounded panels with an outline, drawn headless at every size the interface uses, up to corners
// far larger than the rounded-corner pictures go: the face is the panel's colour to its edge,
// the outline a ring around it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTypes.h"

using namespace bb;

namespace {

struct PanelCase {
    float width, height, radius;
    const char* face = "#ff0000ff";  // red, or see-through (the black behind shows)
    float faceAlpha = 1;
};

TEST(RoundedPanel, TheFaceKeepsItsColourInsideItsOutlineAtEverySize) {
    RegisterRenderTypes();
    RegisterUiTypes();
    const int w = 2400, h = 1080;
    Engine engine;
    RenderDeviceOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    auto device = RenderDevice::Create(options);
    ASSERT_TRUE(device);
    RenderSystem system(*device);
    UiRenderer ui(system);
    engine.AddSystem(&system);

    const PanelCase cases[] = {
        {200, 120, 44}, {600, 400, 44}, {900, 700, 120}, {900, 900, 300}, {1000, 1000, 999}, {1400, 600, 999},
        {700, 700, 246}, {700, 700, 248}, {700, 700, 250}, {700, 700, 252}, {700, 700, 254}, {700, 700, 256},
        {700, 700, 258}, {700, 700, 260}, {520, 520, 999}, {516, 516, 999}, {512, 512, 999}, {508, 508, 999},
        // A ring alone (a highlight around a button) and a see-through panel.
        {200, 120, 34, "#ff000000", 0}, {900, 700, 44, "#ff000000", 0}, {700, 700, 999, "#ff000000", 0},
        {600, 400, 0, "#ff000000", 0}, {900, 700, 44, "#ff000080", 128 / 255.0f},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " r" + std::to_string(c.radius) +
                     " " + c.face);
        const std::string json = R"({"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}], "children": [
          {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [)" +
                                 std::to_string(c.width) + ", " + std::to_string(c.height) + R"(]},
            {"type": "Image", "color": ")" + std::string(c.face) + R"(", "radius": )" + std::to_string(c.radius) +
                                 R"(, "outlineWidth": 8, "outlineColor": "#0000ff"}]}]})";
        std::vector<std::string> errors;
        GameObject* canvas = InstantiateNode(Json::parse(json), nullptr, "panel", &errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.RunFrames(2);
        const Image frame = system.CaptureFrame();
        // The centre and points a little inside the middle of each side show the face (over black),
        // never the outline's blue; a few pixels outside each side is the outline.
        const int cx = w / 2, cy = h / 2;
        const float scale = std::min(w / 1920.0f, h / 1080.0f);
        const int hw = static_cast<int>(c.width * scale / 2), hh = static_cast<int>(c.height * scale / 2);
        const int red = static_cast<int>(std::lround(c.faceAlpha * 255));
        for (auto [x, y] : {std::pair{cx, cy}, {cx - hw + 20, cy}, {cx + hw - 20, cy}, {cx, cy - hh + 20}, {cx, cy + hh - 20}}) {
            const Image::Rgba p = frame.GetPixel(x, y);
            EXPECT_NEAR(p.r, red, 3) << "at " << x << "," << y;
            EXPECT_LT(p.b, 3) << "at " << x << "," << y;
        }
        for (auto [x, y] : {std::pair{cx - hw - 4, cy}, {cx + hw + 3, cy}, {cx, cy - hh - 4}, {cx, cy + hh + 3}}) {
            const Image::Rgba p = frame.GetPixel(x, y);
            EXPECT_GT(p.b, 250) << "outline at " << x << "," << y;
        }
        Destroy(canvas);
        engine.RunFrames(1);
    }
    Screen::SetSize(1280, 720);
}

}  // namespace
