#pragma once
// A headless game started as the player starts it: the loading scene, the main menu, then a
// shipped sandbox map entered through its menu button. The figures' driver step and query are
// there as in the game binary.
#include <string>

#include "game/figures/Unit.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {

class FigureScenario : public ShellScenario {
protected:
    // The map's ground top is at y = 0; a standing human's torso is about 1.1 above it.
    static constexpr float kStandY = 1.12f;
    static constexpr const char* kDefaultMap = "MapCity";

    void SetUp() override;
    // From the main menu into the map of that name.
    void EnterMap(const std::string& map);

    game::Unit* SpawnUnit(const std::string& kind, Vec2 at, bool left = false);
    void Seconds(float seconds) { driver->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The figure's entry of the units query, or null when it is gone.
    Json UnitEntry(const std::string& id);
    // Its part entry by object name, or null.
    static Json PartEntry(const Json& unit, const std::string& name);
};

}  // namespace bb::scenario
