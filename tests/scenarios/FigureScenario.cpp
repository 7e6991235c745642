#include "scenarios/FigureScenario.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "game/figures/FigureDriver.h"
#include "game/figures/FigureTypes.h"
#include "game/items/ItemTypes.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenTypes.h"

namespace bb::scenario {

namespace {

constexpr const char* kFloorScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.2, -10],
   "components": [{"type": "Camera", "orthographicSize": 2.2, "backgroundColor": "#a8d4ee"}]},
  {"name": "Floor", "layer": 6, "position": [0, -1.5],
   "components": [{"type": "SpriteRenderer", "sprite": "Test/Ground", "sortingLayerName": "Ground"},
                  {"type": "BoxCollider2D", "size": [24, 1], "friction": 0.8}],
   "scale": [2, 3, 1]}
]})";

}  // namespace

void FigureScenario::SetUp() {
    ScenarioTest::SetUp();
    if (HasFatalFailure()) return;
    game::RegisterPoolTypes();
    game::RegisterSaveTypes();
    game::RegisterResourceTypes();
    game::RegisterScreenTypes();
    game::RegisterFigureTypes();
    game::RegisterItemTypes();  // body parts carry penetration data (MaterialCustom)
    Engine& engine = host->engine();
    engine.RegisterScene("FigureFloor", [](Scene&) {
        Json scene = Json::parse(kFloorScene);
        for (const Json& node : scene["objects"]) InstantiateNode(node, nullptr, "FigureFloor");
    });
    ASSERT_TRUE(engine.LoadSceneNow("FigureFloor"));
    GameObject::Create("GUIManager")->AddComponent<game::GUIManager>();
    game::RegisterFigureDriver(*driver);
    driver->RunFrames(1);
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
