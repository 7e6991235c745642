#pragma once
// The vehicles' part of the scripted driver.
//   {"query": "vehicles"}  every registered vehicle: codeName, name, engineOn, moving, pos, velocity,
//                          rotation, seats (seat positions), seated (ids of the seated figures), blocked
//                          (seats taken by a figure that may not sit), motors (per wheel joint: on and
//                          speed), caught (colliders in a saucer's beam), popup (the vehicle popup shows this
//                          one)
#include <nlohmann/json.hpp>

namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterVehicleDriver(bb::ScriptDriver& driver);
nlohmann::json QueryVehicles();

}  // namespace game
