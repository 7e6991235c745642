#pragma once
// The driver's `use` step:
//   {"use": NAME}                 uses the item whose root object is called NAME (or whose item id
//                                 is NAME) once, as the item popup's use button does (a bomb lights
//                                 its fuse, a gun fires one shot, a free gun without its reload)
//   {"use": NAME, "hold": true}   starts continuous use, as a fighting holder does (the action fires
//                                 every frame by its own reload rule); "hold": false stops it
//   {"use": NAME, "aim": true}    works the popup's aim switch first (a steerable rocket homes once
//                                 fired); with "fire": false the step only aims
#include <string>

namespace bb {
class Engine;
class ScriptDriver;
}  // namespace bb

namespace game {

class ActivityItem;

void RegisterItemUseDriver(bb::ScriptDriver& driver);
// The activation of the item that NAME names (object name or path, or item id), or nullptr.
ActivityItem* FindUsableItem(bb::Engine& engine, const std::string& name);

}  // namespace game
