/*
 * Checks that the shipped theme loads without errors, that styles fill in fields a template leaves
 * unset, and that bad input is reported while the rest stays usable. Themes come either from the
 * shared Theme::Get() or from JSON given in the test. Colours are compared as packed numbers with
 * red in the top byte and alpha in the lowest.
 */
#include "UiTestWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"

using namespace bb;
using uitest::CanvasJson;

namespace {

class Themes : public uitest::UiWorld {};

TEST_F(Themes, ShippedThemeReadsCleanly) {
    Theme::Reload();
    const Theme& theme = Theme::Get();
    EXPECT_TRUE(theme.errors().empty());
    for (const char* name : {"panel", "primary", "confirm", "danger", "text", "textOutline"})
        EXPECT_TRUE(theme.hasColor(name)) << name;
    for (const char* style : {"panel", "primary", "confirm", "danger", "tile", "track", "fill", "knob"})
        EXPECT_NE(theme.style(ThemeStyleKind::Image, style), nullptr) << style;
    EXPECT_GT(theme.number("fontSizes.title", 0), theme.number("fontSizes.body", 0));
    // A missing key gives back the fallback passed in, here 7.
    EXPECT_EQ(theme.number("fontSizes.nothing", 7), 7);
}

TEST_F(Themes, StylesFillOnlyWhatTheTemplateLeftAlone) {
    GameObject* canvas = Build(CanvasJson(R"(
      {"name": "Plain", "components": [{"type": "Image", "style": "primary"}, {"type": "Button"}]},
      {"name": "Red", "components": [{"type": "Image", "style": "primary", "color": "#ff0000", "radius": 5}]},
      {"name": "Title", "components": [{"type": "Text", "style": "title", "fontSize": 20}]})"));
    const Theme& theme = Theme::Get();
    auto* plain = Get<UiImage>(canvas, "Plain");
    EXPECT_EQ(plain->color.ToRGBA32(), theme.color("primary").ToRGBA32());
    EXPECT_GT(plain->radius, 0);
    auto* red = Get<UiImage>(canvas, "Red");
    EXPECT_EQ(red->color.ToRGBA32(), 0xff0000ffu);
    EXPECT_EQ(red->radius, 5);
    // The template names no shadow colour, so this one still comes from the style although the
    // face colour was overridden.
    EXPECT_EQ(red->shadowColor.ToRGBA32(), theme.color("primaryDark").ToRGBA32());
    auto* title = Get<Text>(canvas, "Title");
    EXPECT_EQ(title->fontSize, 20);
    EXPECT_TRUE(title->bold);
    // Buttons take the theme's default style: tints and the press squeeze.
    EXPECT_LT(Get<Button>(canvas, "Plain")->pressScale, 1);
}

TEST_F(Themes, BadColoursAndUnknownStylesAreReported) {
    std::vector<std::string> lines;
    LogSink old = SetLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    Theme broken = Theme::FromJson(Json::parse(R"({"colors": {"panel": "navy", "primary": "#ff8800"}})"));
    // The word navy is not accepted as a colour, so it makes the one error and panel gives the
    // fallback passed to color(). The good entry beside it is still read, with alpha ff filled in.
    EXPECT_EQ(broken.errors().size(), 1u);
    EXPECT_EQ(broken.color("primary").ToRGBA32(), 0xff8800ffu);
    EXPECT_EQ(broken.color("panel", Color{0, 0, 0, 1}).ToRGBA32(), 0x000000ffu);

    Build(CanvasJson(R"({"name": "Odd", "components": [{"type": "Image", "style": "noSuchStyle"}]})"));
    // The sink writes to the local lines by reference, so the old sink goes back before that
    // vector is gone.
    SetLogSink(old);
    bool reported = false;
    for (const std::string& l : lines) reported = reported || l.find("noSuchStyle") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
