// The interface demo: a menu panel with a title ribbon, a grid of eight icon buttons, a slider and a
// switch, rendered headless at a desktop 1280x720 and a phone's 2400x1080, saved as
// ui_demo_<w>x<h>.png in the build folder for a person to look at. It also checks that the whole
// interface stays a handful of draw calls and that the corners stay anchored on both aspects.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "DemoIcons.h"
#include "UiTestWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRenderer.h"

using namespace bb;

namespace {

// Builds the JSON of one grid tile. The name serves three times, as node name, as sprite under
// UiDemo/ and as label, so it must match a registered icon. Both optional parts are pasted in as
// they are and need a leading comma: extra continues the fields of the tile's Image, children
// continues the list after Label. The icon is 16 smaller than its plate and starts 8 lower, which
// centres it there. Plate and Icon are not raycast targets, so they do not take the pointer from
// the button beneath them.
std::string Tile(const std::string& name, const std::string& extra = "", const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Image", "style": "tile")" + extra +
           R"(}, {"type": "Button"}], "children": [
      {"name": "Plate", "components": [{"type": "RectTransform", "preset": "top", "anchoredPosition": [0, -14],
                                        "sizeDelta": [146, 146]}, {"type": "Image", "style": "iconPlate", "raycastTarget": false}]},
      {"name": "Icon", "components": [{"type": "RectTransform", "preset": "top", "anchoredPosition": [0, -22],
                                       "sizeDelta": [130, 130]},
                                      {"type": "Image", "sprite": "UiDemo/)" +
           name + R"(", "preserveAspect": true, "raycastTarget": false}]},
      {"name": "Label", "components": [{"type": "RectTransform", "preset": "bottomStretch", "anchoredPosition": [0, 12],
                                        "sizeDelta": [-20, 56]}, {"type": "Text", "text": ")" +
           name + R"(", "style": "label"}]})" + children + "]}";
}

// Builds the JSON of a button with an icon at its left and a caption beside it. Unlike the extra
// part of Tile, place must not begin with a comma, because the text before it already ends with
// one. The caption is 110 narrower than the button and shifted right by 44, which leaves 55 + 44 =
// 99 free on the left for the icon and 55 - 44 = 11 on the right. std::to_string writes a size of
// 50 as 50.000000, still a valid JSON number.
std::string IconButton(const std::string& name, const std::string& style, const std::string& icon,
                       const std::string& label, const std::string& place, float labelSize) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", )" + place +
           R"(}, {"type": "Image", "style": ")" + style + R"("}, {"type": "Button"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "preset": "left", "anchoredPosition": [34, 4],
                                       "sizeDelta": [84, 84]}, {"type": "Image", "sprite": "UiDemo/)" +
           icon +
           R"(", "preserveAspect": true, "raycastTarget": false}]},
      {"name": "Label", "components": [{"type": "RectTransform", "preset": "stretch", "anchoredPosition": [44, 4],
                                        "sizeDelta": [-110, 0]},
                                       {"type": "Text", "text": ")" +
           label + R"(", "style": "button", "fontSize": )" + std::to_string(labelSize) + "}]}]}";
}

// Puts the whole screen together as one JSON text. The tiles, slider and switch are built first
// and then pasted into the panel, so the commas between neighbours are written here.
std::string DemoScreen() {
    // Two tiles differ from the plain ones: Humans overrides its outline, and Syringes gets a
    // turned badge over its top-right corner. Syringes passes an empty extra only to reach the
    // third argument.
    std::string tiles = Tile("Humans", R"(, "outlineColor": "#ffd23f", "outlineWidth": 7)") + "," +
                        Tile("Weapons") + "," + Tile("Bombs") + "," +
                        Tile("Syringes", "", R"(, {"name": "Badge", "components": [{"type": "RectTransform",
                               "preset": "topRight", "anchoredPosition": [18, 16], "sizeDelta": [104, 50], "localRotation": -10},
                               {"type": "Image", "style": "badge", "shadowColor": "#00000060", "shadowOffset": [0, -5]}],
                             "children": [{"name": "New", "components": [{"type": "RectTransform", "preset": "stretch"},
                               {"type": "Text", "text": "NEW", "fontSize": 28, "bold": true, "outlineWidth": 2,
                                "outlineColor": "#00000070"}]}]})") +
                        "," + Tile("Machines") + "," + Tile("Ropes") + "," + Tile("Blocks") + "," +
                        Tile("Vehicles");
    // The fill and handle paths start below the canvas, so renaming or moving Panel, Settings,
    // Gravity or Track means changing them too. The slider runs from 250 to 770 in the settings
    // bar, between the label that ends at 236 and the value that starts at 800. That value is a
    // fixed text, 75%, so it has to be edited together with the 0.75 here. The track is only 34
    // high, but the slider's own rectangle is 80.
    std::string slider = R"({"name": "Gravity", "components": [
        {"type": "RectTransform", "preset": "left", "anchoredPosition": [250, 0], "sizeDelta": [520, 80]},
        {"type": "Slider", "value": 0.75, "fillRect": "Panel/Settings/Gravity/Track/Fill",
         "handleRect": "Panel/Settings/Gravity/Track/Handle"}],
      "children": [{"name": "Track", "components": [{"type": "RectTransform", "preset": "middleStretch", "sizeDelta": [0, 34]},
                                                   {"type": "Image", "style": "track"}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "preset": "stretch"},
                                                    {"type": "Image", "style": "fill", "raycastTarget": false}]},
                     {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [78, 78]},
                                                      {"type": "Image", "style": "knob"}]}]}]})";
    // On and OffKnob are the pictures for the two states, found by paths from the canvas like the
    // slider's. The Image on Slow itself is the off background, which the stretched On covers with
    // its own knob. In the 156 wide switch the knobs span 84 to 148 when on and 8 to 72 when off.
    // A pressScale of 1 keeps the switch at its full size while pressed.
    std::string toggle = R"({"name": "Slow", "components": [
        {"type": "RectTransform", "preset": "right", "anchoredPosition": [-40, 0], "sizeDelta": [156, 80]},
        {"type": "Image", "style": "switchOff"},
        {"type": "Toggle", "isOn": true, "graphic": "Panel/Settings/Slow/On", "offGraphic": "Panel/Settings/Slow/OffKnob",
         "pressScale": 1}],
      "children": [{"name": "On", "components": [{"type": "RectTransform", "preset": "stretch"},
                                                {"type": "Image", "style": "switchOn", "raycastTarget": false}],
                    "children": [{"name": "Knob", "components": [{"type": "RectTransform", "preset": "right",
                        "anchoredPosition": [-8, 0], "sizeDelta": [64, 64]}, {"type": "Image", "style": "knob"}]}]},
                   {"name": "OffKnob", "components": [{"type": "RectTransform", "preset": "left",
                        "anchoredPosition": [8, 0], "sizeDelta": [64, 64]}, {"type": "Image", "style": "knob"}]}]})";
    // Background comes first so that the rest is drawn over it. The measures are canvas units and
    // depend on each other. Four columns take 4 x 322 + 3 x 36 = 1396 of the grid's 1480, and two
    // rows take 2 x 214 + 28 = 456 of its 476. The grid ends 92 + 476 = 568 below the panel's top,
    // just above the settings bar at 716 - 146 = 570. Play covers 40 to 520 from the right edge
    // and Shop starts at 560, so widening Play means moving Shop.
    return R"({"name": "DemoCanvas", "layer": 5, "components": [{"type": "Canvas"}], "children": [
      {"name": "Background", "components": [{"type": "RectTransform", "preset": "stretch"},
                                            {"type": "Image", "color": "#2a4a9c", "gradient": "#404a78"}]},
      {"name": "Glow", "components": [{"type": "RectTransform", "preset": "top", "anchoredPosition": [0, 500],
                                      "sizeDelta": [1800, 1500]}, {"type": "Image", "color": "#ffffff12", "radius": 999}]},
      )" +
           IconButton("Back", "accent", "Back", "",
                      R"("preset": "topLeft", "anchoredPosition": [40, -34], "sizeDelta": [124, 124])", 10) +
           R"(,
      {"name": "Coins", "components": [{"type": "RectTransform", "preset": "topRight", "anchoredPosition": [-40, -44],
                                       "sizeDelta": [350, 100]}, {"type": "Image", "style": "input", "radius": 50}],
       "children": [{"name": "Icon", "components": [{"type": "RectTransform", "preset": "left", "anchoredPosition": [-28, 0],
                                                    "sizeDelta": [120, 120]},
                                                   {"type": "Image", "sprite": "UiDemo/Coin", "preserveAspect": true}]},
                    {"name": "Amount", "components": [{"type": "RectTransform", "preset": "stretch",
                                                      "anchoredPosition": [34, 0], "sizeDelta": [-110, 0]},
                                                     {"type": "Text", "text": "12 500", "style": "value", "fontSize": 46}]}]},
      {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [0, 18], "sizeDelta": [1560, 716]},
                                       {"type": "Image", "style": "panel"}],
       "children": [
         {"name": "Ribbon", "components": [{"type": "RectTransform", "preset": "top", "anchoredPosition": [0, 54],
                                           "sizeDelta": [720, 116]}, {"type": "Image", "style": "header"}],
          "children": [{"name": "Title", "components": [{"type": "RectTransform", "preset": "stretch", "anchoredPosition": [0, 4]},
                                                       {"type": "Text", "text": "SANDBOX TOOLS", "style": "title", "fontSize": 62}]}]},
         {"name": "Grid", "components": [{"type": "RectTransform", "preset": "topStretch", "anchoredPosition": [0, -92],
                                         "sizeDelta": [-80, 476]},
                                        {"type": "GridLayoutGroup", "cellSize": [322, 214], "spacing": [36, 28],
                                         "constraint": "FixedColumnCount", "constraintCount": 4,
                                         "childAlignment": "UpperCenter"}],
          "children": [)" +
           tiles + R"(]},
         {"name": "Settings", "components": [{"type": "RectTransform", "preset": "bottomStretch", "anchoredPosition": [0, 34],
                                             "sizeDelta": [-80, 112]}, {"type": "Image", "style": "panelInner"}],
          "children": [
            {"name": "GravityLabel", "components": [{"type": "RectTransform", "preset": "left", "anchoredPosition": [36, 0],
                                                    "sizeDelta": [200, 80]},
                                                   {"type": "Text", "text": "Gravity", "style": "label", "alignment": "MiddleLeft"}]},
            )" +
           slider + R"(,
            {"name": "GravityValue", "components": [{"type": "RectTransform", "preset": "left", "anchoredPosition": [800, 0],
                                                    "sizeDelta": [130, 80]}, {"type": "Text", "text": "75%", "style": "value"}]},
            {"name": "SlowLabel", "components": [{"type": "RectTransform", "preset": "right", "anchoredPosition": [-226, 0],
                                                 "sizeDelta": [320, 80]},
                                                {"type": "Text", "text": "Slow motion", "style": "label", "alignment": "MiddleRight"}]},
            )" +
           toggle + R"(]}]},
      )" +
           IconButton("Shop", "primary", "Bag", "SHOP",
                      R"("preset": "bottomRight", "anchoredPosition": [-560, 34], "sizeDelta": [380, 132])",
                      50) +
           "," +
           IconButton("Play", "confirm", "Play", "PLAY",
                      R"("preset": "bottomRight", "anchoredPosition": [-40, 34], "sizeDelta": [480, 132])",
                      60) +
           "]}";
}

TEST(UiDemo, MenuPanelLooksRightOnDesktopAndPhone) {
    RegisterRenderTypes();
    // The template names its components by type and its icons by sprite path, so types and icons
    // are registered before a screen is built.
    RegisterUiTypes();
    uitest::AddDemoIcons();
    for (Vec2 size : {Vec2{1280, 720}, Vec2{2400, 1080}}) {
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        Engine engine;
        RenderDeviceOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        // The output size is fixed in the device's options, so each pass makes its own device. The
        // render system refers to the device and the UI renderer to the system, which sets the
        // order of these declarations.
        auto device = RenderDevice::Create(options);
        ASSERT_TRUE(device);
        RenderSystem system(*device);
        UiRenderer ui(system);
        engine.AddSystem(&system);

        std::vector<std::string> errors;
        GameObject* canvas = InstantiateNode(Json::parse(DemoScreen()), nullptr, "ui demo", &errors);
        // The streamed part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The picture, the statistics and the mesh read below are results of these frames.
        engine.RunFrames(2);

        // The size in the name keeps the second pass from overwriting the first picture.
        std::filesystem::path out = std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path() /
                                    ("ui_demo_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        ASSERT_TRUE(system.SaveScreenshot(out));
        const RenderStats& s = system.stats();
        std::cout << "ui demo " << w << "x" << h << ": " << ui.lastMesh().runs().size() << " runs, "
                  << s.drawCalls << " draw calls, " << s.triangles << " triangles, " << s.atlasPages
                  << " atlas pages -> " << out << "\n";
        // The eight tiles alone hold 8 x 4 = 32 graphics, counting tile, plate, icon and label, so
        // the limit holds only while many elements share a draw call.
        EXPECT_LE(s.drawCalls, 8);

        // The play button keeps to the bottom-right corner and the back button to the top-left.
        float scale = std::min(size.x / 1920, size.y / 1080);
        Rect play =
            canvas->transform().Find("Play")->gameObject()->GetComponent<RectTransform>()->worldRect();
        Rect back =
            canvas->transform().Find("Back")->gameObject()->GetComponent<RectTransform>()->worldRect();
        // The margins are canvas units, so they shrink with the scale: at 1280x720 it is 2/3 and
        // the right edge is at 1280 - 26.7 = 1253.3, while on the phone it is 1 and the edge is at
        // 2360. With y counted upwards, the bottom margin is yMin itself and the top one is taken
        // from the height.
        EXPECT_NEAR(play.xMax(), size.x - 40 * scale, 0.1f);
        EXPECT_NEAR(play.yMin(), 34 * scale, 0.1f);
        EXPECT_NEAR(back.xMin(), 40 * scale, 0.1f);
        EXPECT_NEAR(back.yMax(), size.y - 34 * scale, 0.1f);
    }
    // The screen size is set through a static call and outlasts this test, so it ends at 1280x720
    // and not at the phone size of the last pass.
    Screen::SetSize(1280, 720);
}

}  // namespace
