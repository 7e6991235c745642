#pragma once
// The object control popups' part of the scripted driver:
//   query "popups": the open object popup (figure, item or object), its target, its sliders (shown,
//         value, range), its buttons' on/off looks, the size panel's place and the team chooser:
//     {"open": "PopupActivityUnit" or null, "openCount": N, "title": text,
//      "target": {"kind": "unit", "id", "codeName", "part": tapped part or null}
//                (items: "kind": "item", "id", "name", "codeName"; objects: "kind": "object", "name"),
//      "sliders": {"range"|"weight"|"sizeX"|"sizeY": {"shown", "value", "min", "max"}},
//      "buttons": {"autoAtk"|"freeze"|"follow"|"aim": true when it shows the on colour},
//      "team": {"shown", "chosen": the team button showing on, or null},
//      "sizePanel": {"shown", "at": [x, y] screen points or null}, "actions": item action group shown}
//   step  {"hold": {"element": "NAME", "seconds": S}}: a finger on the named element of the open
//         popups (its centre) held S seconds (0.5 when left out; {"hold": "NAME"} is the same),
//         then lifted; 0 seconds is a tap. For hold buttons such as the item popup's use button,
//         which `press` (a click) cannot hold.
#include <nlohmann/json.hpp>

namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterPopupDriver(bb::ScriptDriver& driver);
nlohmann::json QueryPopups();

}  // namespace game
