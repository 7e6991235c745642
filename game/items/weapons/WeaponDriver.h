#pragma once
// The weapons' part of the scripted driver (items are used with the `use` step of
// game/items/ItemUseDriver.h).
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

void RegisterWeaponDriver(bb::ScriptDriver& driver);

// The pieces, for code that drives weapons without a script.
nlohmann::json QueryProjectiles(bb::Engine& engine);

}  // namespace game
