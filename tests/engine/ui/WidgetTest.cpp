/*
 * Runs the slider, toggles, dropdown and input field through real touches and keys, with all of
 * them on one canvas built from a template. Touches enter through the input, the event system
 * passes them to the widget, and the widget changes its value, its visuals and, through the
 * template's bindings, a ValueProbe on the same object. The tests check all three, as each can go
 * wrong alone. Tap and Drag run their own frames; extra frames are run where a key press or a
 * change made in code must first take effect.
 */
#include <SDL_keycode.h>

#include "UiTestWorld.h"
#include "WidgetProbe.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

using namespace bb;
using uitest::CanvasJson;
using uitest::ValueProbe;

namespace {

// A list of sibling objects without an enclosing bracket, because CanvasJson supplies it. Fill and
// On have raycastTarget off, so touches on them go to what lies beneath.
const char* kWidgets = R"(
  {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [600, 60]},
     {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3,
      "fillRect": "Volume/Track/Fill", "handleRect": "Volume/Track/Handle",
      "onValueChanged": [{"target": "Volume", "component": "ValueProbe", "method": "OnFloat"}]},
     {"type": "ValueProbe"}],
   "children": [{"name": "Track", "components": [{"type": "RectTransform", "preset": "stretch"},
                                                {"type": "Image", "style": "track"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "preset": "stretch"},
                                                 {"type": "Image", "style": "fill", "raycastTarget": false}]},
                  {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                                   {"type": "Image", "style": "knob"}]}]}]},
  {"name": "Sound", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 300], "sizeDelta": [160, 80]},
     {"type": "Image", "style": "switchOff"},
     {"type": "Toggle", "isOn": true, "graphic": "Sound/On",
      "onValueChanged": [{"target": "Sound", "component": "ValueProbe", "method": "OnBool"}]},
     {"type": "ValueProbe"}],
   "children": [{"name": "On", "components": [{"type": "RectTransform", "preset": "stretch"},
                                             {"type": "Image", "style": "switchOn", "raycastTarget": false}]}]},
  {"name": "Tabs", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [600, 100]},
                                  {"type": "ToggleGroup"}, {"type": "HorizontalLayoutGroup"}],
   "children": [
     {"name": "A", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": {"path": "Tabs", "component": "ToggleGroup"}}]},
     {"name": "B", "components": [{"type": "Image"}, {"type": "Toggle", "group": {"path": "Tabs", "component": "ToggleGroup"}}]},
     {"name": "C", "components": [{"type": "Image"}, {"type": "Toggle", "group": {"path": "Tabs", "component": "ToggleGroup"}}]}]},
  {"name": "Size", "components": [{"type": "RectTransform", "anchoredPosition": [600, 300], "sizeDelta": [400, 100]},
     {"type": "Image", "style": "input"},
     {"type": "Dropdown", "options": ["Small", "Medium", "Large"], "value": 1, "captionText": "Size/Label",
      "onValueChanged": [{"target": "Size", "component": "ValueProbe", "method": "OnInt"}]},
     {"type": "ValueProbe"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform", "preset": "stretch"}, {"type": "Text"}]}]},
  {"name": "Name", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [600, 100]},
     {"type": "Image", "style": "input"},
     {"type": "InputField", "textComponent": "Name/Text", "placeholder": "Name/Hint", "characterLimit": 5,
      "onEndEdit": [{"target": "Name", "component": "ValueProbe", "method": "OnText"}]},
     {"type": "ValueProbe"}],
   "children": [{"name": "Text", "components": [{"type": "RectTransform", "preset": "stretch"},
                                               {"type": "Text", "alignment": "MiddleLeft"}]},
                {"name": "Hint", "components": [{"type": "RectTransform", "preset": "stretch"},
                                               {"type": "Text", "text": "Your name", "alignment": "MiddleLeft"}]}]}
)";

class Widgets : public uitest::UiWorld {
protected:
    // The probe type has to be known before Build, as the template names it. The frame at the end
    // lets the widgets run once before a test looks at them.
    void SetUp() override {
        UiWorld::SetUp();
        TypeRegistry::Register<ValueProbe>();
        SetOutput(1920, 1080);
        // Template paths resolve from the root, so the widgets sit under one root canvas.
        canvas = Build(CanvasJson(kWidgets));
        Frame();
    }
    GameObject* canvas = nullptr;
};

// The track is 600 wide and centred at x = 960, so it runs from 660 to 1260 and one unit of the 0
// to 10 range is 60 wide.
TEST_F(Widgets, SliderFollowsTheFingerWithWholeNumbersAndClamps) {
    auto* slider = Get<Slider>(canvas, "Volume");
    auto* probe = Get<ValueProbe>(canvas, "Volume");
    EXPECT_EQ(slider->value(), 3);
    EXPECT_NEAR(WorldRect(canvas, "Volume/Track/Fill").width, 0.3f * 600, 0.01f);

    Tap({660 + 0.74f * 600, 540});  // 7.4 rounds to 7
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(probe->lastFloat, 7);
    EXPECT_NEAR(Centre(canvas, "Volume/Track/Handle").x, 660 + 0.7f * 600, 0.01f);

    int before = probe->calls;
    // The eight moves are 110 apart: 970, 860, 750, 640 and so on. From the fourth on the finger
    // is left of 660 and the value stays at 0. It also ends at y = 700, far above the track, so
    // the drag must hold on to the slider once it has begun.
    Drag({660 + 0.7f * 600, 540}, {200, 700}, 8);  // far past the left end, and off the track
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(probe->lastFloat, 0);
    EXPECT_LE(probe->calls - before, 8);  // one event per change, never for a repeat

    // Setting from code clamps to the maximum and still sends an event, which is why the probe
    // holds 10 below.
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10);
    // The value changes to 5 but the probe keeps 10, since no event is sent; the fill still
    // follows, to half of 600.
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(probe->lastFloat, 10);
    Frame();
    EXPECT_NEAR(WorldRect(canvas, "Volume/Track/Fill").width, 300, 0.01f);
}

TEST_F(Widgets, ToggleFlipsAndShowsItsGraphic) {
    auto* toggle = Get<Toggle>(canvas, "Sound");
    auto* on = Get<UiImage>(canvas, "Sound/On");
    auto* probe = Get<ValueProbe>(canvas, "Sound");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->gameObject()->activeSelf());
    Vec2 at = Centre(canvas, "Sound");
    Tap(at);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(on->gameObject()->activeSelf());
    // Exactly one call also shows that loading the template with isOn true sent no event.
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(probe->lastBool);
    Tap(at);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(probe->lastBool);
}

// A starts on in the template. Turning one toggle on must turn the others off, whether by touch or
// from code.
TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn) {
    auto* a = Get<Toggle>(canvas, "Tabs/A");
    auto* b = Get<Toggle>(canvas, "Tabs/B");
    auto* c = Get<Toggle>(canvas, "Tabs/C");
    Tap(Centre(canvas, "Tabs/B"));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    Tap(Centre(canvas, "Tabs/B"));  // the one that is on stays on
    EXPECT_TRUE(b->isOn());
    // Set from code, not by a tap, and the group's rule holds just the same.
    c->SetIsOn(true);
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(a->group()->ActiveToggles(), std::vector<Toggle*>{c});
    // Only with this flag may the toggle that is on be switched off, leaving the group with none.
    a->group()->allowSwitchOff = true;
    Tap(Centre(canvas, "Tabs/C"));
    EXPECT_FALSE(a->group()->AnyTogglesOn());
}

TEST_F(Widgets, DropdownOpensAListAndPicksAnOption) {
    auto* dropdown = Get<Dropdown>(canvas, "Size");
    auto* caption = Get<Text>(canvas, "Size/Label");
    auto* probe = Get<ValueProbe>(canvas, "Size");
    // Values count from zero, so value 1 shows the second option.
    EXPECT_EQ(caption->text, "Medium");

    Tap(Centre(canvas, "Size"));
    // An assertion that ends the test, since the list object used next is there only while the
    // dropdown is open.
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->listObject();
    // Another frame before the row's rectangle is read, so that the new list has been laid out.
    Frame();
    // Item names count from zero like the values, so "Item 2" is "Large".
    auto* item = list->transform().Find("Panel/Viewport/Content/Item 2");
    ASSERT_NE(item, nullptr);
    Rect r = item->gameObject()->GetComponent<RectTransform>()->worldRect();
    EXPECT_GT(r.height, 50);
    Tap(r.center());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(probe->lastInt, 2);
    EXPECT_EQ(caption->text, "Large");
    EXPECT_FALSE(dropdown->IsExpanded());

    // A touch anywhere else closes the list and changes nothing.
    Tap(Centre(canvas, "Size"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // This point is near the lower left corner, away from all the widgets.
    Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    // Still the one call from picking "Large": neither opening the list nor closing it without a
    // choice counts as a change.
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(Widgets, InputFieldTakesTypingUntilReturn) {
    auto* field = Get<InputField>(canvas, "Name");
    auto* shown = Get<Text>(canvas, "Name/Text");
    auto* hint = Get<Text>(canvas, "Name/Hint");
    auto* probe = Get<ValueProbe>(canvas, "Name");
    EXPECT_TRUE(hint->enabled());

    Tap(Centre(canvas, "Name"));
    // Typed text goes to the focused field, so nothing below would mean anything without focus.
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(input.typingText());
    events.TypeText("Bob");
    // Only "by" still fits after "Bob"; the rest is cut off, not the whole piece refused.
    events.TypeText("by12");  // five characters at most
    EXPECT_EQ(field->text(), "Bobby");
    Frame();
    EXPECT_EQ(shown->text, "Bobby");
    EXPECT_FALSE(hint->enabled());

    input.KeyPress(SDLK_BACKSPACE);
    Frame(2);
    EXPECT_EQ(field->text(), "Bobb");
    // Typing and deleting send no onEndEdit; it comes only when the edit ends.
    EXPECT_EQ(probe->calls, 0);
    input.KeyPress(SDLK_RETURN);
    Frame(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input.typingText());
    EXPECT_EQ(probe->lastText, "Bobb");

    // A press elsewhere also ends the edit.
    Tap(Centre(canvas, "Name"));
    // The earlier text is kept on the second edit and the new letter goes at its end.
    events.TypeText("é");
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(probe->lastText, "Bobbé");
    // "é" takes two bytes in UTF-8, so the text has six bytes but five characters, and the limit
    // of five has to count characters for it to fit.
    EXPECT_EQ(CodePointCount(field->text()), 5u);
}

}  // namespace
