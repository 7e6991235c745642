// Battle mode from the player's side: the main menu's battle button, the fighters' catalogue,
// figures placed on the two halves of the arena, the start and new-battle buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/input/TouchBattleMode.h"
#include "game/screens/DataTapBattleMode.h"
#include "game/screens/PopupMessage.h"
#include "game/screens/ScreenBattleMode.h"
#include "game/world/BattleModeManager.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

class BattleModeTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        if (HasFatalFailure()) return;
        ReachMenuQuickly();
        EnterBattle();
    }
    void EnterBattle() {
        RunOk(R"([{"press": "BattleMode"}, {"frames": 3}])");
        screen = game::ScreenBattleMode::_Instance();
        touch = game::TouchBattleMode::_Instance();
        registry = game::BattleModeManager::_Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(touch, nullptr);
        ASSERT_NE(registry, nullptr);
    }
    Json Battle() { return Ask("battle"); }
    void Pick(const std::string& tab, const std::string& code) {
        RunOk(Json::array({Json{{"press", "Tab" + tab}}, Json{{"press", "Icon" + code}}}).dump());
    }
    void TapWorld(Vec2 world) {
        RunOk(Json::array({Json{{"tap", {world.x, world.y}}, {"space", "world"}}, Json{{"frames", 1}}}).dump());
    }
    void Seconds(float s) { driver->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    std::vector<game::Unit*> Figures() {
        std::vector<game::Unit*> out;
        for (const auto& ref : registry->units)
            if (game::Unit* u = ref.Get()) out.push_back(u);
        return out;
    }
    static std::vector<Collider2D*> CollidersOf(game::Unit& unit) {
        return unit.gameObject()->GetComponentsInChildren<Collider2D>(true);
    }
    static bool Touching(game::Unit& a, game::Unit& b) {
        for (Collider2D* ca : CollidersOf(a))
            for (Collider2D* cb : CollidersOf(b))
                if (ca->IsTouching(*cb)) return true;
        return false;
    }
    static float TorsoX(game::Unit& u) { return u.PosMain().x; }

    game::ScreenBattleMode* screen = nullptr;
    game::TouchBattleMode* touch = nullptr;
    game::BattleModeManager* registry = nullptr;
};

TEST_F(BattleModeTest, ThreeAgainstTwoTakeUpTheirKnivesMeetAtTheCentreAndFight) {
    // The battle screen took over from the menu, placing first.
    EXPECT_EQ(Screen()["current"], "BattleMode");
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
    Json battle = Battle();
    EXPECT_FALSE(battle["isBattle"].get<bool>());
    EXPECT_TRUE(battle["startShown"].get<bool>());
    EXPECT_FALSE(battle["newShown"].get<bool>());

    // A knife on the sand beside each place, then the figures.
    Pick("MELEE", "Knife");
    for (float x : {-5.6f, -4.0f, -2.4f, 2.5f, 3.6f}) TapWorld({x, 0.8f});
    Seconds(1);
    ASSERT_EQ(registry->items.size(), 5u);
    Pick("UNIT", "Human");
    for (float x : {-5.0f, -3.4f, -1.8f, 3.0f}) TapWorld({x, 2.5f});
    Seconds(1.5f);
    // The second right-hand figure drops onto the first: team mates pass through each other.
    TapWorld({3.3f, 5});
    std::vector<game::Unit*> figures = Figures();
    ASSERT_EQ(figures.size(), 5u);
    game::Unit& rightA = *figures[3];
    game::Unit& rightB = *figures[4];
    bool matesTouched = false;
    for (int i = 0; i < 120; ++i) {
        driver->RunFrames(1);
        matesTouched = matesTouched || Touching(rightA, rightB);
    }
    EXPECT_FALSE(matesTouched);
    EXPECT_LT(std::abs(TorsoX(rightA) - TorsoX(rightB)), 0.5f);  // standing in each other
    EXPECT_GT(rightB.PosMain().y, 0.8f);                         // on the sand, not on a head

    Json units = Ask("units");
    ASSERT_EQ(units.size(), 5u);
    std::vector<float> hpBefore;
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        const bool right = i >= 3;
        EXPECT_EQ(units[i]["team"], right ? 3 : 1);
        EXPECT_EQ(units[i]["facing"], right ? -1 : 1);
        EXPECT_FALSE(units[i]["ReadyFight"].get<bool>());  // standing still while placing
        EXPECT_FLOAT_EQ(units[i]["RangeLockAt"].get<float>(), 150);
        EXPECT_TRUE(units[i]["held"].empty());
        hpBefore.push_back(units[i]["currentHp"].get<float>());
    }
    EXPECT_EQ(Battle()["team1"]["figures"], 3);
    EXPECT_EQ(Battle()["team3"]["figures"], 2);
    std::vector<float> xBefore;
    for (game::Unit* u : figures) xBefore.push_back(TorsoX(*u));

    RunOk(R"([{"press": "StartBattleButton"}, {"frames": 1}])");
    battle = Battle();
    EXPECT_TRUE(battle["isBattle"].get<bool>());
    EXPECT_FALSE(battle["startShown"].get<bool>());
    EXPECT_TRUE(battle["newShown"].get<bool>());
    units = Ask("units");
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(units[i]["ReadyFight"].get<bool>());
        EXPECT_FLOAT_EQ(units[i]["RangeLockAt"].get<float>(), 8);
        EXPECT_EQ(units[i]["held"].size(), 1u) << "every figure took up the knife beside it";
    }

    // Both sides walk to the centre; a left and a right figure meet body to body; blows land.
    bool enemiesTouched = false;
    for (int i = 0; i < 8 * 60 && !enemiesTouched; ++i) {
        driver->RunFrames(1);
        for (int l = 0; l < 3 && !enemiesTouched; ++l)
            enemiesTouched = Touching(*figures[l], rightA) || Touching(*figures[l], rightB);
    }
    EXPECT_TRUE(enemiesTouched);
    Seconds(4);
    EXPECT_GT(TorsoX(*figures[2]), xBefore[2] + 1) << "the left side walked right";
    EXPECT_LT(std::min(TorsoX(rightA), TorsoX(rightB)), std::min(xBefore[3], xBefore[4]) - 1)
        << "the right side walked left";
    units = Ask("units");
    float lost = 0;
    for (size_t i = 0; i < units.size(); ++i) lost += hpBefore[i] - units[i]["currentHp"].get<float>();
    EXPECT_GT(lost, 30) << "the knives hurt";

    // A new battle empties the arena and brings the start button back.
    RunOk(R"([{"press": "NewBattleButton"}, {"frames": 2}])");
    EXPECT_EQ(Ask("units").size(), 0u);
    EXPECT_EQ(Ask("registry")["items"], 0);
    ASSERT_EQ(registry->Maps.size(), 1u);
    EXPECT_TRUE(registry->Maps[0] && registry->Maps[0]->activeInHierarchy()) << "the arena itself stays";
    battle = Battle();
    EXPECT_FALSE(battle["isBattle"].get<bool>());
    EXPECT_TRUE(battle["startShown"].get<bool>());
    EXPECT_FALSE(battle["newShown"].get<bool>());
}

TEST_F(BattleModeTest, TheCentreLineChoosesTheSideAndEnemiesCollide) {
    struct Case {
        float x;
        int team;
        float facing;
    };
    // Exactly on the line is the left side's.
    const Case cases[] = {{0, 1, 1}, {-2, 1, 1}, {2, 3, -1}};
    std::vector<game::Unit*> placed;
    for (const Case& c : cases) {
        GameObject* go = touch->SpawnUnit(game::DataSpawn("Human", false, game::TabType::UNIT), {c.x, 2.5f, 0}, false,
                                          false);
        ASSERT_NE(go, nullptr);
        game::Unit* u = go->GetComponent<game::Unit>();
        EXPECT_EQ(u->TeamID(), c.team) << c.x;
        EXPECT_EQ(u->xDirView(), c.facing) << c.x;
        placed.push_back(u);
    }
    // A right-hand figure dropped onto the one on the line lands on it rather than passing.
    GameObject* go = touch->SpawnUnit(game::DataSpawn("Human", false, game::TabType::UNIT), {0.2f, 5, 0}, false,
                                      false);
    ASSERT_NE(go, nullptr);
    game::Unit& dropped = *go->GetComponent<game::Unit>();
    EXPECT_EQ(dropped.TeamID(), 3);
    bool collided = false;
    for (int i = 0; i < 120 && !collided; ++i) {
        driver->RunFrames(1);
        collided = Touching(*placed[0], dropped);
    }
    EXPECT_TRUE(collided);
    // Every collider of each side is listed for it.
    size_t left = 0, right = 0;
    for (game::Unit* u : {placed[0], placed[1]}) left += CollidersOf(*u).size();
    for (game::Unit* u : {placed[2], &dropped}) right += CollidersOf(*u).size();
    EXPECT_EQ(Battle()["team1"]["colliders"], left);
    EXPECT_EQ(Battle()["team3"]["colliders"], right);
}

TEST_F(BattleModeTest, AFigureTappedOnTheSandStandsOnIt) {
    Pick("UNIT", "Human");
    TapWorld({-2, 0.1f});
    ASSERT_EQ(registry->units.size(), 1u);
    game::Unit& u = *registry->units.front();
    EXPECT_NEAR(u.transform().position().y, touch->minFigureHeight, 0.01f);
    Seconds(2);
    EXPECT_NEAR(u.PosMain().x, -2, 0.3f);
    EXPECT_GT(u.PosMain().y, 0.9f);
    EXPECT_GT(u.currentHp, 0.95f * u.MaxHp) << "placed, not dropped or squeezed out of the floor";
    // Above the floor the tapped point itself is used.
    TapWorld({2, 3});
    ASSERT_EQ(registry->units.size(), 2u);
    EXPECT_NEAR(registry->units.back()->transform().position().y, 3, 0.01f);
}

TEST_F(BattleModeTest, FiguresPlacedDuringTheBattleFightAtOnceAndNoLimitApplies) {
    // Start and new battle with nobody in the arena only swap the buttons.
    RunOk(R"([{"press": "StartBattleButton"}, {"frames": 1}, {"press": "NewBattleButton"}, {"frames": 1},
              {"press": "StartBattleButton"}, {"frames": 1}])");
    EXPECT_TRUE(Battle()["isBattle"].get<bool>());
    EXPECT_TRUE(Battle()["newShown"].get<bool>());
    EXPECT_EQ(Ask("units").size(), 0u);

    Pick("MELEE", "Knife");
    TapWorld({-5.9f, 0.8f});
    Seconds(0.5f);
    Pick("UNIT", "Human");
    const int count = registry->limitUnit + 3;  // more than a sandbox map's limit
    for (int i = 0; i < count; ++i) TapWorld({-5.5f + 1.3f * i, 3});
    EXPECT_EQ(static_cast<int>(registry->units.size()), count);
    EXPECT_EQ(game::PopupMessage::instance.Get(), nullptr);  // no "Limited Unit"
    Json units = Ask("units");
    for (const Json& u : units) {
        EXPECT_TRUE(u["ReadyFight"].get<bool>());
        EXPECT_FLOAT_EQ(u["RangeLockAt"].get<float>(), 150);
        EXPECT_TRUE(u["held"].empty()) << "a figure placed in a running battle picks nothing up";
    }
}

TEST_F(BattleModeTest, TheCatalogueListsFightersAndTheirWeaponsOnly) {
    struct Case {
        const char* tab;
        std::vector<std::string> headers;
    };
    const Case cases[] = {
        {"UNIT", {" LIVING", " MONSTER"}},  // no NEW grid
        {"MELEE", {" STABBING", " BLUNT", " SLASHING"}},
        {"RANGE", {" FIREARMS", " ENERGY", " THROWING"}},
        {"BOMB", {" EXPLOSIVES", " TRAPS"}},
        {"CLOTHES", {" CLOTHES", " ARMOR"}},
        {"DRIVING", {}},
        {"MATERIAL", {}},
        {"MACHINE", {}},
        {"SYRINGE", {}},
        {"TOY", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        screen->OpenList(c.tab);
        const Json sandbox = Ask("sandbox");
        std::vector<std::string> headers;
        for (const Json& grid : sandbox["grids"]) headers.push_back(grid["header"]);
        EXPECT_EQ(headers, c.headers);
        for (const auto& ref : screen->dataTaps) EXPECT_NE(dynamic_cast<game::DataTapBattleMode*>(ref.Get()), nullptr);
    }
    // The icons select on the battle screen; the first of a tab is selected when it opens.
    Pick("RANGE", "Glock");
    Json sandbox = Ask("sandbox");
    EXPECT_EQ(sandbox["selection"]["code"], "Glock");
    int selected = 0;
    for (const Json& grid : sandbox["grids"])
        for (const Json& icon : grid["icons"]) selected += icon["selected"].get<bool>() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(sandbox["utility"].empty());
}

TEST_F(BattleModeTest, TheArenaOpensFramingBothSidesAtAlternatingZoom) {
    Camera& cam = *Camera::main();
    EXPECT_FLOAT_EQ(cam.orthographicSize, game::ScreenBattleMode::kZoomIn);
    // Both halves are in view beside the open catalogue, the centre line in the middle of what it
    // leaves free, the floor above the bottom buttons.
    const Json panel = Element("ListView");
    ASSERT_FALSE(panel.is_null());
    const float panelRight = panel["rect"][0].get<float>() + panel["rect"][2].get<float>();
    const float freeLeft = cam.ScreenToWorldPoint(Vec3{panelRight, 0, 0}).x;
    const Vec3 corner = cam.ScreenToWorldPoint(Vec3{static_cast<float>(Screen::width()), 0, 0});
    EXPECT_LT(freeLeft, -5);
    EXPECT_GT(corner.x, 5);
    EXPECT_NEAR((freeLeft + corner.x) / 2, 0, 0.5f);
    EXPECT_LT(corner.y, -1.5f);

    // Leaving in the middle of a battle and coming back: placing again, at the other zoom.
    RunOk(R"([{"press": "StartBattleButton"}, {"frames": 1}, {"press": "Back"}, {"frames": 3}])");
    EXPECT_EQ(Screen()["current"], "Loading");
    EnterBattle();
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, game::ScreenBattleMode::kZoomOut);
    EXPECT_FALSE(Battle()["isBattle"].get<bool>());
    EXPECT_TRUE(Battle()["startShown"].get<bool>());
    RunOk(R"([{"press": "ZoomButton"}, {"frames": 1}])");
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, game::ScreenBattleMode::kZoomIn);
}

}  // namespace
}  // namespace bb::scenario
