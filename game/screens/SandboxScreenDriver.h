#pragma once
// The sandbox screen's part of the scripted driver:
//   step  {"select": {"code": "Human", "type": "UNIT"}}  opens the tab and taps the entry's icon
//         (utility entries: "type" ROPE, POWER or HOUSE fills the utility panel first)
//   query "sandbox": the open tab, its grids with their icons, the selection and the controls
#include <nlohmann/json.hpp>

namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterSandboxScreenDriver(bb::ScriptDriver& driver);
nlohmann::json QuerySandboxScreen();

}  // namespace game
