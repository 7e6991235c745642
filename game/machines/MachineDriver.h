#pragma once
// The machines' and ropes' part of the scripted driver.
//   {"query": "machines"}  every machine in the scene: codeName, name, id, on, position, and what
//                          it has done: strikes and landed blows (Tesla coils), gunAngle (turrets),
//                          shots (cannons), force (rockets), powered (power sources, as machines: on)
//   {"query": "ropes"}     every rope and rod: kind ("chain", "spring" or "rod"), ends (object
//                          names of the bodies it joins, null for a free rod end), nodes (bodies
//                          of the chain, ends included), created (nodes made between the ends),
//                          linePoints, joints (live joints it added)
namespace bb {
class Engine;
class ScriptDriver;
}  // namespace bb

namespace game {

void RegisterMachineDriver(bb::ScriptDriver& driver);

}  // namespace game
