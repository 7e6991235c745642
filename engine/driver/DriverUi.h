#pragma once
// The interface toolkit in scripts: the "ui" query lists the visible elements, and "press" works
// buttons, toggles, sliders, dropdowns, input fields and scroll views by name or path; "hold" and
// "release" keep a finger on an element (hold buttons, pedals, a popup's use button).

namespace bb {

class ScriptDriver;
void AddInterfaceHooks(ScriptDriver& driver);

}  // namespace bb
