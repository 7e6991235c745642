#pragma once
// The driver's `use` step: {"use": NAME} uses the item whose root object is called NAME once, as
// the item popup's use button does (a bomb lights its fuse, a gun fires one shot).
namespace bb {
class ScriptDriver;
}

namespace game {
void RegisterItemUseDriver(bb::ScriptDriver& driver);
}  // namespace game
