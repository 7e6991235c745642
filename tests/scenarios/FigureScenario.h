#pragma once
// A headless game with a flat floor on the ground layer, the figure behaviours registered, the
// catalogues loaded and the figures' driver step and query added.
#include <string>

#include "game/figures/Unit.h"
#include "scenarios/ScenarioFixture.h"

namespace bb::scenario {

class FigureScenario : public ScenarioTest {
protected:
    // Ground top at y = 0; a standing human's torso is about 1.1 above it.
    static constexpr float kStandY = 1.12f;

    void SetUp() override;

    game::Unit* SpawnUnit(const std::string& kind, Vec2 at, bool left = false);
    void Seconds(float seconds) { driver->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The figure's entry of the units query, or null when it is gone.
    Json UnitEntry(const std::string& id);
    // Its part entry by object name, or null.
    static Json PartEntry(const Json& unit, const std::string& name);
};

}  // namespace bb::scenario
