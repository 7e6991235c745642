#pragma once
// The figures' part of the scripted driver: the `spawn`, `set`, `hit`, `burn`, `frame` and `behave`
// steps and the `units` query.
//   {"spawn": {"template": "Human", "at": [0, 1.2], "left": false}}
//     spawns the template (a catalogue code name or a template name) through the pools at the
//     world point, runs InitAwake with that name and, with "left": true, FirstFlip. A standing
//     human's torso is about 1.1 above the ground.
//   {"query": "units"}
//     one entry per live figure: codeName, id, team, facing (+1/-1), currentHp, MaxHp, dead,
//     pos (the torso), ReadyFight (auto attack on), RangeLockAt, targetEnemy (the chosen enemy's
//     id or null), held (object names of the held items) and parts: per body part name (its object name: the head's contains "Head",
//     the trunk's "Body"), hp, broken, burning, corroded, frozen, pixels (visible mesh pixels), pos.
//   {"set": {"unit": 0, "component": "Unit", "field": "xDir", "value": 1}}
//     sets a reflected field of a component of a figure ("unit": index in the units query, or the
//     figure's id; "part": a body part's name to reach that part's components). The value must be
//     of the field's kind (number, true/false, text, list); anything unknown is a bad step.
//   {"hit": {"unit": 0, "part": "Head", "offset": [-0.1, 0.03], "dmg": 6, "hole": 2}}
//     one blow that cuts anything, at the part's position plus the world offset.
//   {"burn": {"unit": 0, "part": "BodyUp", "dmg": 1, "rate": 0.1}}
//     sets the part on fire at once (the fire spreads as it does in the game).
//   {"frame": {"unit": 0, "size": 1.5, "offset": [0, 0.2]}}
//     centres the main camera on the figure's torso (plus the offset) at that orthographic size.
//   {"behave": {"unit": 0, "team": 2, "range": 5, "showRange": true, "autoAttack": true,
//               "pickUp": true, "flip": true, "freeze": "Head", "follow": true}}
//     works the figure popup's controls through the figure's own operations, in that order:
//     SetTeam, SetRangeAtk (showing the fading ring), StartAutoAtk when autoAttack differs from
//     the current state, PickUpObj, Flip, FreezeBodyParts of the named part (a toggle),
//     ClickFollowCameraBattle (a toggle). Every key but "unit" is optional.
// Registered by whoever runs the driver with the game (the game binary, scenario tests), so the
// driver library itself knows nothing of figures.
#include <nlohmann/json.hpp>

namespace bb {
class Engine;
class ScriptDriver;
}  // namespace bb

namespace game {

class Unit;

void RegisterFigureDriver(bb::ScriptDriver& driver);

// The pieces, for code that drives figures without a script.
Unit* SpawnFigure(const nlohmann::json& args);
nlohmann::json QueryUnits(bb::Engine& engine);
nlohmann::json DescribeUnit(const Unit& unit);

}  // namespace game
