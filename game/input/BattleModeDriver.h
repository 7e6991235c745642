#pragma once
// Battle mode's part of the scripted driver.
//   {"query": "battle"}  the battle screen and arena, or null outside battle mode: isBattle (the
//                        fight has started), startShown, newShown (the two buttons), isZoom, the
//                        camera's size, and per side (team1, team3) the figures placed on it that
//                        still live and the colliders listed for it
#include <nlohmann/json.hpp>

namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterBattleModeDriver(bb::ScriptDriver& driver);
nlohmann::json QueryBattle();

}  // namespace game
