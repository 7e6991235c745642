/*
 * Fixture base that takes the game from its start through the menu into the city map, then gives
 * tests shorthand for spawning figures and items and for letting game time pass.
 */
#pragma once
// The shipped game started as a player does, in the City sandbox map with its world registry.
#include "scenarios/ShellScenario.h"

#include "game/figures/Unit.h"
#include "game/items/ItemController.h"
#include "game/items/MaterialController.h"
#include "game/world/BattleManager.h"
#include "game/world/WorldDriver.h"

namespace bb::scenario {

class WorldScenario : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the menu steps would still run.
        if (HasFatalFailure()) return;
        ReachMenuQuickly();
        RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
        registry = game::BattleManager::Instance();
        ASSERT_NE(registry, nullptr);
    }

    GameObject* Spawn(const std::string& name, Vec2 at, bool left = false) {
        return game::SpawnThroughRegistry(Json{{"template", name}, {"at", {at.x, at.y}}, {"left", left}});
    }
    game::Unit* SpawnUnit(const std::string& name, Vec2 at, bool left = false) {
        GameObject* go = Spawn(name, at, left);
        return go ? go->GetComponent<game::Unit>() : nullptr;
    }
    game::ItemController* SpawnItem(const std::string& name, Vec2 at) {
        GameObject* go = Spawn(name, at);
        return go ? go->GetComponent<game::ItemController>() : nullptr;
    }
    // Sixty frames make a second, and adding 0.5 rounds to the nearest frame: 0.26 s gives 15.6,
    // then 16.1, cut to 16.
    void Seconds(float seconds) { driver->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    game::BattleManager* registry = nullptr;
};

}  // namespace bb::scenario
