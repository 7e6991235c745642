#pragma once
// The figures' part of the scripted driver: the `spawn` step and the `units` query.
//   {"spawn": {"template": "Human", "at": [0, 1.2], "left": false}}
//     spawns the template (a catalogue code name or a template name) through the pools at the
//     world point, runs InitAwake with that name and, with "left": true, FirstFlip. A standing
//     human's torso is about 1.1 above the ground.
//   {"query": "units"}
//     one entry per live figure: codeName, id, team, facing (+1/-1), currentHp, MaxHp, dead,
//     pos (the torso) and parts: per body part name (its object name: the head's contains "Head",
//     the trunk's "Body"), hp, broken, burning, corroded, frozen, pixels (visible mesh pixels), pos.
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
