#pragma once
// Saved scenes in the scripted driver.
//   {"save-scene": "NAME"}     saves the sandbox world in the slot NAME (a message: exit code 2)
//   {"load-scene": "NAME"}     loads it; runs the kRestoreFrames frames the load takes
//   {"rename-scene": {"from": "A", "to": "B"}}, {"delete-scene": "NAME"}
//   {"export": {"scene": "NAME", "to": "FILE"}}   the slot as one file to share
//   {"import": "FILE", "as": "NAME", "replace": false}   a shared file into a slot (checked first)
//   {"query": "worldhash"}     {"hash": "16 hex digits", "bodies": N, "units": N, "meshes": N}
//   {"query": "scenes"}        the slots, newest first: name, file, savedAt, damaged, problem
namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterScenesDriver(bb::ScriptDriver& driver);

}  // namespace game
