#pragma once
// The state a replay starts from, made the same in the live run and in the replay: taken the
// moment the sandbox map has loaded (nothing has moved yet), and put back when a replay has loaded
// the map again. Both then hold fresh objects of the same scene; what would still tell them apart
// is set here: the clock, the seeds of the generators the world draws from (chance, ids), the
// collision group counter and Box2D's own state (restarted, so its lists and tree depend only on
// the objects, not on what the world held before).
#include <string>

#include "game/replay/ReplayRecording.h"

namespace bb {
class Engine;
}

namespace game {

// A new seed for everything, applied at once.
ReplayStart TakeReplayStart(bb::Engine& engine, const std::string& map);
void ApplyReplayStart(bb::Engine& engine, const ReplayStart& start);

}  // namespace game
