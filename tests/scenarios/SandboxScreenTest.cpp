// The sandbox screen through its buttons: undo, delete, clear, slow motion and pause, the spawn
// direction, the catalogue's grids and badges, the selection rules, builder mode and every listed
// entry spawning.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/save/GameManager.h"
#include "game/screens/DataTap.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class SandboxScreenTest : public SandboxScenario {
protected:
    // Objects in the map: the scene's roots and what the registry holds.
    size_t WorldObjects() { return Ask("objects").size() + registry->transform().childCount(); }
};

std::vector<std::string> Headers(const Json& sandbox) {
    std::vector<std::string> out;
    for (const Json& g : sandbox["grids"]) out.push_back(g["header"]);
    return out;
}
std::vector<std::string> Codes(const Json& grid) {
    std::vector<std::string> out;
    for (const Json& i : grid["icons"]) out.push_back(i["code"]);
    return out;
}

TEST_F(SandboxScreenTest, UndoKeepsTheFigureCountDeleteLowersItClearEmptiesEverything) {
    Pick("UNIT", "Human");
    TapWorld({-3, 3});
    TapWorld({2, 3});
    Pick("MELEE", "Knife");
    TapWorld({0, 3.5f});
    Seconds(2);
    Json reg = Ask("registry");
    ASSERT_EQ(reg["units"], 2);
    ASSERT_EQ(reg["items"], 1);
    // Undo takes the knife, then the second figure, but the count stays.
    RunOk(R"([{"press": "UndoButton"}, {"frames": 1}])");
    EXPECT_EQ(Ask("registry")["items"], 0);
    RunOk(R"([{"press": "UndoButton"}, {"frames": 1}])");
    reg = Ask("registry");
    EXPECT_EQ(reg["units"], 1);
    EXPECT_EQ(reg["CurLimitUnit"], 2);
    // Touch the remaining figure, then delete it: the count drops.
    Pick("UNIT", "Soldier");
    TapWorld({-1, 3});
    Seconds(2);
    ASSERT_EQ(Units(), 2);
    const Vec2 torso{Ask("units")[0]["pos"][0].get<float>(), Ask("units")[0]["pos"][1].get<float>()};
    TapWorld(torso);
    RunOk(R"([{"press": "DeleteButton"}, {"frames": 1}])");
    reg = Ask("registry");
    EXPECT_EQ(reg["units"], 1);
    EXPECT_EQ(reg["CurLimitUnit"], 2);
    EXPECT_EQ(Sandbox()["characters"], "Character: 2/50");
    // Clear takes everything, objects too.
    Pick("MATERIAL", "WoodenBox");
    TapWorld({-2.5f, 3});
    Seconds(1);
    ASSERT_EQ(Ask("materials").size(), 1u);
    RunOk(R"([{"press": "ClearButton"}, {"frames": 1}])");
    reg = Ask("registry");
    EXPECT_EQ(reg["units"], 0);
    EXPECT_EQ(reg["items"], 0);
    EXPECT_EQ(reg["CurLimitUnit"], 0);
    EXPECT_TRUE(Ask("materials").empty());
    EXPECT_TRUE(Ask("units").empty());
    EXPECT_EQ(Sandbox()["characters"], "Character: 0/50");
    // The map itself stays: its decoration is one of the registry's children too.
    ASSERT_FALSE(registry->Maps.empty());
    int shownMaps = 0;
    for (const auto& map : registry->Maps) shownMaps += map && !map->IsDestroying() && map->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownMaps, 1);
}

TEST_F(SandboxScreenTest, SlowMotionAndPauseFollowTheButtonRules) {
    struct Case {
        std::vector<const char*> presses;
        float scale;
        bool slowLook, pauseLook;
    };
    const Case cases[] = {
        {{"SlowButton"}, 0.2f, true, false},
        {{"SlowButton", "SlowButton"}, 1, false, false},
        {{"PauseButton"}, 0, false, true},
        {{"PauseButton", "SlowButton"}, 1, false, false},  // slow from pause: back to normal
        {{"SlowButton", "PauseButton"}, 1, false, false},
        {{"PauseButton", "PauseButton", "SlowButton"}, 0.2f, true, false},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(1);
        RunOk(R"([{"press": "SlowButton"}, {"press": "SlowButton"}])");  // both looks off
        for (const char* p : c.presses) RunOk(Json::array({Json{{"press", p}}}).dump());
        Json s = Sandbox();
        SCOPED_TRACE(c.presses.size());
        EXPECT_FLOAT_EQ(s["timeScale"].get<float>(), c.scale);
        EXPECT_EQ(s["slowActive"], c.slowLook);
        EXPECT_EQ(s["pauseActive"], c.pauseLook);
    }
    // The name label stays up while paused (its timer runs on game time).
    Time::SetTimeScale(1);
    RunOk(R"([{"press": "PauseButton"}, {"press": "TabMELEE"}, {"seconds": 3}])");
    EXPECT_EQ(Sandbox()["name"], "Knife");
    RunOk(R"([{"press": "PauseButton"}, {"seconds": 2.5}])");
    EXPECT_TRUE(Sandbox()["name"].is_null());
}

TEST_F(SandboxScreenTest, TheDirectionButtonFlipsIconsAndSpawnsFacingLeft) {
    RunOk(R"([{"press": "DirectionButton"}])");
    EXPECT_TRUE(Sandbox()["isLeft"].get<bool>());
    const Json unitTab = Sandbox();
    for (const Json& icon : unitTab["grids"][0]["icons"]) EXPECT_TRUE(icon["left"].get<bool>());
    Pick("MATERIAL", "WoodenBox");  // tabs opened later take the direction too
    const Json materialTab = Sandbox();
    ASSERT_FALSE(materialTab["grids"][0]["icons"].empty());
    for (const Json& icon : materialTab["grids"][0]["icons"]) EXPECT_TRUE(icon["left"].get<bool>());
    Pick("UNIT", "Human");
    TapWorld({0, 2});
    Seconds(1);
    EXPECT_EQ(Ask("units")[0]["facing"], -1);
}

TEST_F(SandboxScreenTest, TheUnitTabShowsItsGridsWithModsCustomizedFiguresAndLibraryEntries) {
    Json s = Sandbox();
    EXPECT_EQ(s["tab"], "UNIT");
    EXPECT_EQ(Headers(s), (std::vector<std::string>{" NEW", " MONSTER", " LIVING"}));
    // The first entry of the tab is selected on opening.
    EXPECT_EQ(s["selection"]["code"], s["grids"][0]["icons"][0]["code"]);
    // A library entry that is also in the table is listed twice; a customized figure adds a grid.
    game::GameManager* gm = game::GameManager::Instance();
    gm->gamerData().GetLibrarySave(game::TypeMod::LIVING).AddItem("Human");
    game::UnitCustomizeSave saved;
    saved.CodeName = "MyFigure";
    saved.VisualName = "Soldier";
    gm->gamerData().AllCustomizes.insert_or_assign(saved.CodeName, saved);
    RunOk(R"([{"press": "TabMELEE"}, {"press": "TabUNIT"}])");
    s = Sandbox();
    ASSERT_EQ(Headers(s), (std::vector<std::string>{" NEW", " MONSTER", " LIVING", " customizes"}));
    const std::vector<std::string> living = Codes(s["grids"][2]);
    EXPECT_EQ(std::count(living.begin(), living.end(), "Human"), 2);
    EXPECT_EQ(s["grids"][3]["cell"], Json::array({110.0, 110.0}));
    EXPECT_EQ(Codes(s["grids"][3]), std::vector<std::string>{"Soldier"});
    // Its icon selects the saved figure.
    for (const auto& ref : screen->dataTaps)
        if (ref->Data && ref->Data->IdCustomizes == "MyFigure") ref->OnTap();
    EXPECT_EQ(Sandbox()["selection"]["idCustomizes"], "MyFigure");
    // Opening the open tab again while the panel shows changes nothing.
    const size_t icons = screen->dataTaps.size();
    screen->OpenList("unit");
    EXPECT_EQ(screen->dataTaps.size(), icons);
}

TEST_F(SandboxScreenTest, SelectionRulesNewBadgesAndTheHiddenInterface) {
    // New badges: entries flagged new show the badge until tapped once.
    Json s = Sandbox();
    ASSERT_EQ(s["grids"][0]["icons"][1]["code"], "Robot");
    EXPECT_TRUE(s["grids"][0]["icons"][1]["new"].get<bool>());
    RunOk(R"([{"press": "IconRobot"}])");
    // Once seen, no Robot icon shows the badge again.
    RunOk(R"([{"press": "TabMELEE"}, {"press": "TabUNIT"}])");
    const Json unitTab = Sandbox();
    int robots = 0;
    for (const Json& g : unitTab["grids"])
        for (const Json& icon : g["icons"])
            if (icon["code"] == "Robot") {
                ++robots;
                EXPECT_FALSE(icon["new"].get<bool>());
            }
    EXPECT_EQ(robots, 2);  // in NEW and in LIVING
    const auto& old = game::GameManager::Instance()->gamerData().OldItems;
    EXPECT_NE(std::find(old.begin(), old.end(), "Robot"), old.end());
    // A second tap on a selected weapon keeps it; on the selected rope it turns the rope off.
    Pick("MELEE", "Knife");
    RunOk(R"([{"press": "IconKnife"}])");
    EXPECT_EQ(Sandbox()["selection"]["code"], "Knife");
    const game::DataSpawn rope("Rope", false, game::TabType::ROPE);
    screen->SetDataSpawn(rope);
    screen->SetDataSpawn(rope);
    EXPECT_TRUE(Sandbox()["selection"].is_null());
    // Hiding the interface hides everything but the hide button: the catalogue, the controls, the
    // utility panel and its toggle; showing it again brings them back.
    RunOk(R"([{"press": "HideButton"}, {"frames": 1}])");
    std::vector<std::string> shown;
    for (const Json& e : Ask("ui")) shown.push_back(e["name"]);
    EXPECT_EQ(shown, std::vector<std::string>{"HideButton"});
    RunOk(R"([{"press": "HideButton"}, {"frames": 1}])");
    EXPECT_FALSE(Element("TabUNIT").is_null());
    EXPECT_FALSE(Element("UtilityToggle").is_null());
}

TEST_F(SandboxScreenTest, BuilderModePausesAndShowsTheMaterialListUntilLeft) {
    RunOk(R"([{"press": "BuilderButton"}, {"frames": 1}])");
    Json s = Sandbox();
    EXPECT_TRUE(s["builder"].get<bool>());
    EXPECT_EQ(s["tab"], "MATERIAL");
    EXPECT_EQ(Headers(s), (std::vector<std::string>{" BUILDS", " OTHERS"}));
    EXPECT_FLOAT_EQ(s["timeScale"].get<float>(), 0);
    EXPECT_EQ(touch->modeTouch, game::ModeTouch::Builder);
    RunOk(R"([{"press": "BuilderExit"}, {"frames": 1}])");
    s = Sandbox();
    EXPECT_FALSE(s["builder"].get<bool>());
    EXPECT_FLOAT_EQ(s["timeScale"].get<float>(), 1);
    EXPECT_EQ(touch->modeTouch, game::ModeTouch::Normal);
}

// The catalogue lists only what is built: every icon of every tab spawns something when tapped.
TEST_F(SandboxScreenTest, EveryListedEntrySpawns) {
    const char* tabs[] = {"UNIT", "MELEE", "RANGE", "BOMB", "DRIVING", "MATERIAL", "CLOTHES", "MACHINE", "SYRINGE", "TOY"};
    int listed = 0;
    for (const char* tab : tabs) {
        RunOk(Json::array({Json{{"press", std::string("Tab") + tab}}}).dump());
        std::vector<std::string> codes;
        const Json grids = Sandbox()["grids"];
        for (const Json& g : grids)
            for (const std::string& c : Codes(g)) codes.push_back(c);

        for (const std::string& code : codes) {
            SCOPED_TRACE(code);
            ++listed;
            RunOk(R"([{"press": "ClearButton"}, {"frames": 1}])");  // an empty world to tap
            const size_t before = WorldObjects();
            RunOk(Json::array({Json{{"select", {{"code", code}, {"type", tab}}}}}).dump());
            TapWorld({0, 4});
            EXPECT_GT(WorldObjects(), before);
        }
    }
    EXPECT_GE(listed, 15);
}

}  // namespace
}  // namespace bb::scenario
