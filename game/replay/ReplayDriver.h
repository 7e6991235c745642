#pragma once
// Driver steps and queries for replays (docs/driver.md, "Replays").
namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterReplayDriver(bb::ScriptDriver& driver);

}  // namespace game
