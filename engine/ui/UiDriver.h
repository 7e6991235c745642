#pragma once
// What the headless driver sees of the interface and how it works it ("query ui" and "press").
//
// ListInterfaceElements(): every visible element, back to front (canvas order, then hierarchy):
//   [{"name": "Play", "path": "GUI/Screens/ScreenMain/Play", "kind": "Button", "text": "Play",
//     "value": null, "interactable": true, "rect": [x, y, width, height]}, ...]
// Kinds: Button, Toggle (value: isOn), Slider (value: number), Dropdown (value: index, plus
// "options"), InputField (value: text), ScrollRect (value: vertical position, 1 top), Text (a label
// outside any control), Clickable (another component taking clicks). "rect" is in screen points
// (bottom-left origin, y up), the space taps use. Hidden, transparent and clipped-away elements
// are left out.
//
// PressElement(nameOrPath, value): a full path, a path's tail ("Menu/Play") or a name; when several
// match, the topmost. Buttons are clicked, toggles flipped (or set to a bool value), sliders set to
// a number, dropdowns set to an index or option text (no value: the list opens or closes), input
// fields get a text and end their edit, scroll views scroll to a position. A disabled control, or
// one covered by something else at its centre, is not pressed and the result says why.
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace bb {

struct PressResult {
    bool ok = false;
    std::string error;  // why nothing was pressed
    Json element;       // the element after the press (its listing entry), null when not found
};

Json ListInterfaceElements();
PressResult PressElement(std::string_view nameOrPath, const Json& value = nullptr);

}  // namespace bb
