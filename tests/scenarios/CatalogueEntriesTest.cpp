// Every entry of the shipped catalogue tables, the ones a player earns included, shown with its
// picture, spawned the way a player spawns it and found in the world as a working thing: an object
// with bodies that collide.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/config/ConfigManager.h"
#include "game/machines/Switches.h"
#include "game/save/GameManager.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class CatalogueEntriesTest : public SandboxScenario {
protected:
    void SetUp() override {
        SandboxScenario::SetUp();
        previousSink = SetLogSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        SetLogSink(previousSink);
        SandboxScenario::TearDown();
    }
    // Everything a player can earn: the whole daily calendar through its own buttons, and the
    // rewards of every timed package as claiming one hands them over.
    void EarnEverything() {
        RunOk(R"([{"press": "DailyButton"}, {"frames": 1}, {"press": "Claim"}, {"frames": 1}])");
        for (int day = 1; day < 7; ++day) RunOk(R"([{"press": "ClaimEarly"}, {"frames": 1}])");
        RunOk(R"([{"press": "Close"}, {"frames": 1}])");
        for (const auto& [name, package] : game::ConfigManager::Instance().TimePackages())
            game::GameManager::Instance()->UpdateLibraryItems(package.ListRewards);
        RunOk(R"([{"frames": 1}])");
    }
    // The active objects of the map: the scenes' roots and what the registry holds.
    std::set<GameObject*> WorldObjects() {
        std::set<GameObject*> out;
        for (Scene* scene : {&host->engine().persistentScene(), &host->engine().activeScene()})
            for (GameObject* go : scene->GetRootGameObjects())
                if (!go->IsDestroying() && go->activeSelf()) out.insert(go);
        for (int i = 0; i < registry->transform().childCount(); ++i) {
            GameObject* go = registry->transform().GetChild(i)->gameObject();
            if (!go->IsDestroying() && go->activeSelf()) out.insert(go);
        }
        return out;
    }
    // Simulated bodies with a collider of their own among these objects' hierarchies.
    static int WorkingBodies(const std::set<GameObject*>& objects) {
        int n = 0;
        for (GameObject* go : objects)
            for (Rigidbody2D* body : go->GetComponentsInChildren<Rigidbody2D>())
                n += body->simulated() && body->attachedColliderCount() > 0;
        return n;
    }
    static std::set<GameObject*> Added(const std::set<GameObject*>& before, const std::set<GameObject*>& after) {
        std::set<GameObject*> out;
        for (GameObject* go : after)
            if (!before.contains(go)) out.insert(go);
        return out;
    }
    // Whether the open tab (or utility panel) shows the entry's icon with its picture.
    bool IconShowsPicture(const std::string& code) {
        const Json sandbox = Sandbox();
        for (const char* list : {"grids", "utility"})
            for (const Json& grid : sandbox[list])
                for (const Json& icon : grid["icons"])
                    if (icon["code"] == code && icon["hasPicture"].get<bool>()) return true;
        return false;
    }
    static int PowerPieces(const std::set<GameObject*>& objects) {
        int n = 0;
        for (GameObject* go : objects) n += go->GetComponent<game::PowerBase>() != nullptr;
        return n;
    }

    LogSink previousSink;
    std::vector<std::string> errors;  // error lines logged, such as a template that does not load whole
};

// The tab (or utility panel) that lists each category.
const std::map<std::string, std::string> kTabOf = {
    {"NEW", "UNIT"},          {"LIVING", "UNIT"},      {"MONSTER", "UNIT"},   {"STABBING", "MELEE"},
    {"BLUNT", "MELEE"},       {"SLASHING", "MELEE"},   {"FIREARMS", "RANGE"}, {"ENERGY", "RANGE"},
    {"THROWING", "RANGE"},    {"EXPLOSIVES", "BOMB"},  {"TRAPS", "BOMB"},     {"ARMOR", "CLOTHES"},
    {"CLOTHES", "CLOTHES"},   {"BUILDS", "MATERIAL"},  {"OTHERS", "MATERIAL"}, {"MACHINE", "MACHINE"},
    {"LIGHT", "MACHINE"},     {"SYRINGES", "SYRINGE"}, {"LAND_VEHICLE", "DRIVING"},
    {"AIR_VEHICLE", "DRIVING"}, {"TOY", "TOY"},        {"ROPE", "ROPE"},      {"POWER", "POWER"},
    {"HOUSE", "HOUSE"},
};

TEST_F(CatalogueEntriesTest, EveryEntryOfTheShippedTablesSpawnsAWorkingThingOnceEarned) {
    EarnEverything();
    int tried = 0;
    for (const auto& [category, memory] : game::ConfigManager::Instance().MemoryConfigs()) {
        ASSERT_TRUE(kTabOf.contains(category)) << category;
        const std::string& tab = kTabOf.at(category);
        for (const game::ConfigItem& entry : memory.ConfigItems) {
            SCOPED_TRACE(category + " " + entry.CodeName);
            ++tried;
            RunOk(R"([{"press": "ClearButton"}, {"frames": 2}])");
            if (tab == "ROPE") {
                // A rope is drawn from one body to another.
                Spawn("WoodenBox", {-1.2f, 0.6f});
                Spawn("WoodenBox", {1.2f, 0.6f});
                Seconds(1);
                const std::set<GameObject*> before = WorldObjects();
                RunOk(Json::array({Json{{"select", {{"code", entry.CodeName}, {"type", tab}}}}}).dump());
                EXPECT_TRUE(IconShowsPicture(entry.CodeName)) << "its icon has no picture";
                RunOk(Json::array({
                                   Json{{"drag", {{"from", {-1.2, 0.6}}, {"to", {1.2, 0.6}}, {"seconds", 0.3},
                                                  {"space", "world"}}}},
                                   Json{{"seconds", 1}}})
                          .dump());
                const Json ropes = Ask("ropes");
                ASSERT_EQ(ropes.size(), 1u) << ropes.dump();
                EXPECT_FALSE(ropes[0]["ends"][0].is_null() || ropes[0]["ends"][1].is_null()) << ropes.dump();
                EXPECT_FALSE(Added(before, WorldObjects()).empty());
                continue;
            }
            const std::set<GameObject*> before = WorldObjects();
            errors.clear();
            RunOk(Json::array({Json{{"select", {{"code", entry.CodeName}, {"type", tab}}}}}).dump());
            EXPECT_TRUE(IconShowsPicture(entry.CodeName)) << "its icon has no picture";
            TapWorld({0, 4});
            const std::set<GameObject*> added = Added(before, WorldObjects());
            EXPECT_FALSE(added.empty()) << "nothing appeared";
            if (tab == "POWER")
                EXPECT_GE(PowerPieces(added), 1) << "no power piece appeared";  // placed on the world
            else
                EXPECT_GE(WorkingBodies(added), 1) << "what appeared has no body that collides";
            Seconds(1);  // and it lives on without complaint
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
    }
    EXPECT_GE(tried, 100);
}

}  // namespace
}  // namespace bb::scenario
