#pragma once
// The driver's queries of customized figures: `customizes` (the player's records as stored) and
// `customize` (the customize screen as shown, null elsewhere).
namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterCustomizeDriver(bb::ScriptDriver& driver);

}  // namespace game
