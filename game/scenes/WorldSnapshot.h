#pragma once
// A sandbox world as data: every spawned thing (figures, items, vehicles, objects, machines, ropes)
// as the tree of its objects with their poses, their bodies' exact motion and the reflected fields
// of every component. References between objects are written as handles ("2/0.3#HingeJoint2D#0":
// thing 2, child 0, its child 3, the first hinge there) and linked again on load, so the joints of
// a held weapon, a rope's ends and a seated driver come back without code of their own.
//
// Loading takes two frames with the world stopped: the things are spawned the way the game spawns
// them (so they register and initialise as usual), then their saved state is written over the
// fresh one. A field missing from the file keeps the value the thing was spawned with.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class BattleManager;

// The things the world holds (what clearing the world removes), in a stable order.
std::vector<bb::GameObject*> WorldThings(BattleManager& registry);

// The world of the registry as one JSON document.
bb::Json CaptureWorld(BattleManager& registry);

// What a document holds, checked before anything changes: problems in plain words (unknown
// templates, missing keys). Empty when the world can be loaded.
std::vector<std::string> CheckWorld(const bb::Json& world);

// Clears the world and starts loading the document; the saved state is in place after
// kRestoreFrames frames (IsRestoring() says when). The document must have passed CheckWorld.
void BeginRestoreWorld(BattleManager& registry, const bb::Json& world);
inline constexpr int kRestoreFrames = 2;
bool IsRestoring();

void RegisterSceneTypes();

}  // namespace game
