/*
 * Takes a headless game to a sandbox map and gives tests shortcuts for spawning figures and
 * reading their state. SetUp must reach the menu before EnterMap can press the map's button; the
 * entry lookups search the JSON of the units query.
 */
#include "scenarios/FigureScenario.h"

#include "game/figures/FigureDriver.h"

namespace bb::scenario {

void FigureScenario::SetUp() {
    ShellScenario::SetUp();
    // A fatal assertion in the base only returns from the base, so it is checked here.
    if (HasFatalFailure()) return;
    ReachMenuQuickly();
    EnterMap(kDefaultMap);
}

void FigureScenario::EnterMap(const std::string& map) {
    if (SceneName() == map) return;
    // From another map, Back has to be pressed first.
    if (SceneName() != "SceneLoading") RunOk(R"([{"press": "Back"}, {"frames": 2}])");
    RunOk(R"([{"press": ")" + map + R"("}, {"frames": 2}])");
    DismissSandboxPopups();
    ASSERT_EQ(SceneName(), map);
}

game::Unit* FigureScenario::SpawnUnit(const std::string& kind, Vec2 at, bool left) {
    return game::SpawnFigure(Json{{"template", kind}, {"at", {at.x, at.y}}, {"left", left}});
}

Json FigureScenario::UnitEntry(const std::string& id) {
    for (const Json& u : Ask("units"))
        if (u["id"] == id) return u;
    return nullptr;
}

Json FigureScenario::PartEntry(const Json& unit, const std::string& name) {
    for (const Json& p : unit["parts"])
        if (p["name"] == name) return p;
    return nullptr;
}

}  // namespace bb::scenario
