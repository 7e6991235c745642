#pragma once
// The driver's `save` step: {"save": true} saves the player record and writes the store at once.
// It fails (exit code 1, naming the step) when the store cannot be written; saves the game makes on
// its own during other steps are reported by the game and never fail a step.
namespace bb {
class ScriptDriver;
}

namespace game {

void RegisterSaveDriver(bb::ScriptDriver& driver);

}  // namespace game
