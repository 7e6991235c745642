/*
 * Builds one menu of buttons, a toggle, a slider, a dropdown and an input field, then works it by
 * element name instead of by touch. ListInterfaceElements describes what is on screen as JSON, and
 * PressElement takes a name or path with an optional value and returns ok, the element after the
 * press, or an error text. The tests compare these answers with the state of the components and
 * with what bound events delivered, so the report and the real effect must agree. Each test gets a
 * new fixture, so its menu and its press count start afresh.
 */
#include "UiTestWorld.h"
#include "WidgetProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"

using namespace bb;
using uitest::CanvasJson;

namespace {

// Positions are offsets from the screen's centre with y pointing up. Secret sits under an inactive
// parent and Ghost under a group with alpha 0, two separate reasons for an element not to be
// listed. Event targets start below the canvas, as in "Menu/Name".
const char* kMenu = R"(
  {"name": "Menu", "components": [{"type": "RectTransform", "preset": "stretch"}],
   "children": [
    {"name": "Title", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [800, 100]},
                                     {"type": "Text", "text": "Main menu"}]},
    {"name": "Play", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [400, 120]},
                                    {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]},
    {"name": "Shop", "components": [{"type": "RectTransform", "anchoredPosition": [0, 50], "sizeDelta": [400, 120]},
                                    {"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Music", "components": [{"type": "RectTransform", "anchoredPosition": [-500, 0], "sizeDelta": [120, 60]},
                                     {"type": "Image"}, {"type": "Toggle", "isOn": true}]},
    {"name": "Speed", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [500, 40]},
                                     {"type": "Image"}, {"type": "Slider", "value": 0.2}]},
    {"name": "Size", "components": [{"type": "RectTransform", "anchoredPosition": [500, 0], "sizeDelta": [300, 80]},
                                    {"type": "Image"}, {"type": "Dropdown", "options": ["Small", "Large"]},
                                    {"type": "ValueProbe"}]},
    {"name": "Name", "components": [{"type": "RectTransform", "anchoredPosition": [0, -250], "sizeDelta": [500, 80]},
                                    {"type": "Image"},
                                    {"type": "InputField", "onEndEdit": [{"target": "Menu/Name", "component": "ValueProbe", "method": "OnText"}]},
                                    {"type": "ValueProbe"}]},
    {"name": "Hidden", "active": false, "children": [{"name": "Secret", "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0}],
     "children": [{"name": "Ghost", "components": [{"type": "RectTransform", "anchoredPosition": [700, -400]},
                                                  {"type": "Image"}, {"type": "Button"}]}]}]})";

class UiDriverQueries : public uitest::UiWorld {
protected:
    // The order matters: the base call sets a 1280x720 output, which is replaced before Build lays
    // the menu out, and ValueProbe must be registered before a template that names it is
    // instantiated.
    void SetUp() override {
        UiWorld::SetUp();
        TypeRegistry::Register<uitest::ValueProbe>();
        SetOutput(1920, 1080);
        canvas = Build(CanvasJson(kMenu));
        Get<Button>(canvas, "Menu/Play")->onClick.AddListener([this] { ++plays; });
    }
    // Gives the first element with this name, or a JSON null when there is none; the tests read
    // that null as "not listed".
    Json Find(const Json& list, const std::string& name) {
        for (const Json& e : list)
            if (e["name"] == name) return e;
        return nullptr;
    }
    GameObject* canvas = nullptr;
    // Raised by the listener on Play alone, so presses on other elements leave it as it is.
    int plays = 0;
};

TEST_F(UiDriverQueries, ListsVisibleElementsWithKindTextValueAndRect) {
    Json list = ListInterfaceElements();
    Json play = Find(list, "Play");
    // Stops the test here if Play is missing, since the checks below read its fields.
    ASSERT_FALSE(play.is_null());
    EXPECT_EQ(play["kind"], "Button");
    EXPECT_EQ(play["text"], "Play");
    EXPECT_EQ(play["path"], "Canvas/Menu/Play");
    EXPECT_EQ(play["interactable"], true);
    // The output's centre is (960, 540). Play is 400x120 with its centre 200 above that, so its
    // lower left corner is at 960 - 200 = 760 and 540 + 200 - 60 = 680.
    EXPECT_EQ(play["rect"], Json::parse("[760, 680, 400, 120]"));
    EXPECT_EQ(Find(list, "Shop")["interactable"], false);
    EXPECT_EQ(Find(list, "Music")["value"], true);
    EXPECT_NEAR(Find(list, "Speed")["value"].get<float>(), 0.2f, 1e-6f);
    EXPECT_EQ(Find(list, "Size")["options"], Json::parse(R"(["Small", "Large"])"));
    // A text that stands on its own is an element too, although it cannot be pressed.
    EXPECT_EQ(Find(list, "Title")["kind"], "Text");
    // Labels inside controls, hidden objects and transparent groups are not listed.
    EXPECT_TRUE(Find(list, "Label").is_null());
    EXPECT_TRUE(Find(list, "Secret").is_null());
    EXPECT_TRUE(Find(list, "Ghost").is_null());
}

TEST_F(UiDriverQueries, PressWorksEachKindOfControl) {
    // A path below the canvas, the full path and the bare name all reach the same button, hence
    // three plays.
    EXPECT_TRUE(PressElement("Menu/Play").ok);
    EXPECT_TRUE(PressElement("Canvas/Menu/Play").ok);
    EXPECT_TRUE(PressElement("Play").ok);
    EXPECT_EQ(plays, 3);

    // Music starts on, so a press without a value turns it off; the press with true then leaves it
    // on.
    PressResult r = PressElement("Music");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.element["value"], false);
    EXPECT_TRUE(PressElement("Music", true).ok);
    EXPECT_TRUE(Get<Toggle>(canvas, "Menu/Music")->isOn());

    EXPECT_TRUE(PressElement("Speed", 0.65).ok);
    EXPECT_NEAR(Get<Slider>(canvas, "Menu/Speed")->value(), 0.65f, 1e-6f);
    // A dropdown accepts the option's text or its index: "Large" gives index 1, and the number 0
    // goes back to "Small".
    EXPECT_TRUE(PressElement("Size", "Large").ok);
    EXPECT_EQ(Get<Dropdown>(canvas, "Menu/Size")->value(), 1);
    EXPECT_TRUE(PressElement("Size", 0).ok);
    EXPECT_EQ(Get<uitest::ValueProbe>(canvas, "Menu/Size")->calls, 0);  // no binding on that one
    EXPECT_EQ(Get<Dropdown>(canvas, "Menu/Size")->value(), 0);

    // One press does a whole edit: it sets the text, fires onEndEdit, which reaches the probe, and
    // leaves the field without focus.
    r = PressElement("Name", "Alice");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.element["value"], "Alice");
    EXPECT_EQ(Get<uitest::ValueProbe>(canvas, "Menu/Name")->lastText, "Alice");
    EXPECT_FALSE(Get<InputField>(canvas, "Menu/Name")->isFocused());
}

// Each refusal has to come back as ok == false with a reason in the error, not as a silent
// success.
TEST_F(UiDriverQueries, PressSaysWhyNothingHappened) {
    struct Case {
        const char* name;
        Json value;
        const char* error;
    };
    // The error column is only a part of the expected message, so the wording around it may
    // change. A nullptr value becomes a JSON null, which a slider refuses because it needs a
    // number.
    const Case cases[] = {
        {"Shop", nullptr, "not interactable"},
        {"Secret", nullptr, "no visible interface element"},
        {"Ghost", nullptr, "no visible interface element"},
        {"Speed", nullptr, "a slider needs a number"},
        {"Size", "Huge", "no option"},
        {"Title", nullptr, "nothing to press"},
    };
    for (const Case& c : cases) {
        PressResult r = PressElement(c.name, c.value);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }

    // Something drawn over the button stops a press, as it would stop a finger.
    Build(CanvasJson(R"({"name": "Veil", "components": [{"type": "RectTransform", "preset": "stretch"},
                                                         {"type": "Image", "color": "#00000080"}]})",
                     10, "Popup"));
    // The veil's canvas has sorting order 10 against the menu's 0, so it lies on top. Its image is
    // half transparent, yet it still blocks the press, and the error names the path of what is in
    // the way.
    PressResult r = PressElement("Play");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("covered by 'Popup/Veil'"), std::string::npos) << r.error;
    EXPECT_EQ(plays, 0);
}

}  // namespace
