#pragma once
// The building blocks' part of the scripted driver.
//   {"query": "blocks"}  every building block in the scene, in scene order: name, id,
//                        position, rotation, scale, mass, group (the id of the group that holds
//                        it, or null), aligning (sliding into place), lines (the preview lines
//                        drawn now: [[x, y], [x, y]] each), points (snap points, world), joint
//                        (the object name of the block its own joint holds on to, or null),
//                        joints (live joints that hold on to it)
//   {"query": "groups"}  every block group: id, name, blocks (their object names), points (the
//                        cached snap points), aligning
namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterBuilderDriver(bb::ScriptDriver& driver);

}  // namespace game
