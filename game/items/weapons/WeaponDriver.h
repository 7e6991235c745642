#pragma once
// The weapons' part of the scripted driver.
//   {"use": NAME, "hold": false}
//     uses the item whose object is called NAME (or whose item id is NAME) as the item popup's use
//     button does: one single use (a shot, a swing). With "hold": true it starts continuous use
//     (the action fires every frame by its own reload rule) and with "hold": false after that it
//     stops again; without "hold" it is the single use.
//   {"query": "projectiles"}
//     every live penetrating bullet: name, pos, velocity, age (seconds), fixed (stuck), parent
//     (the object it is stuck in, or null), used (resistance used up), budget (BreakThrough),
//     push (its current ForceImpac)
#include <nlohmann/json.hpp>

namespace bb {
class Engine;
class ScriptDriver;
}  // namespace bb

namespace game {

class ItemController;

void RegisterWeaponDriver(bb::ScriptDriver& driver);

// The pieces, for code that drives weapons without a script.
ItemController* FindItemByNameOrId(bb::Engine& engine, const std::string& name);
nlohmann::json QueryProjectiles(bb::Engine& engine);

}  // namespace game
