#pragma once
// The screens' part of the scripted driver: the `screen` query
//   {"current": "Main", "last": "Loading", "popups": ["PopupPause"]}
// (popup names are their controller types, in the order they opened).
#include <nlohmann/json.hpp>

namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterScreenDriver(bb::ScriptDriver& driver);
nlohmann::json QueryScreen();

}  // namespace game
