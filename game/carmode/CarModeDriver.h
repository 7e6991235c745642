#pragma once
// Car mode in the headless driver.
//
// Query `carmode`: null outside car mode, else {"state": "driving" | "paused" | "over" (the run
// has ended, the result is still to come) | "result", "stage", "vehicle", "throttle" (the
// car's movement), "moveSpeed", "fuel", "distance" (whole metres), "money" (coins owned, with this
// run's), "earned", "gas", "brake" (pedals held), "reachGoal", "position", "velocity", "gauge"
// {"fill", "color"}, "warning" (the low-fuel sign shown), "texts" {"distance", "money", "state",
// "earned", "total"}: the labels as shown}.
//
// Steps: {"hold": NAME} puts a finger down on the centre of the interface element NAME (as
// `press` names them) and keeps it there; {"release": NAME} lifts it. Each held element has its
// own finger, so gas and pause can be worked at once. Test aids: {"carmode": {"fuel": F}} sets
// the tank (1 = full); {"carmode": {"at": METRES}} puts the car level and at rest that far past
// its start line (one frame runs).
#include "engine/driver/ScriptDriver.h"

namespace game {
void RegisterCarModeDriver(bb::ScriptDriver& driver);
}  // namespace game
