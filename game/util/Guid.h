#pragma once
// Random (version 4) GUIDs for generated ids.
#include <string>

namespace game {

// A new GUID in its 36-character hyphenated lower-case form, e.g. "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
std::string NewGuid();
// Makes the GUIDs that follow repeat (a replay hands out the ids its recording did).
void SeedGuids(unsigned long long seed);

}  // namespace game
