#pragma once

namespace bb {
class ScriptDriver;
}

namespace game {
// Registers every component type of the game, module by module, and connects the loading screen
// to the main menu.
// The game binary and the scenario tests call it once before loading a scene.
void RegisterGameTypes();
// Adds the game's steps and queries (spawn, units, screen) to a script driver.
void RegisterGameDriver(bb::ScriptDriver& driver);
}  // namespace game
