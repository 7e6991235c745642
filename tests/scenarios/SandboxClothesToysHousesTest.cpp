// The sandbox's clothes, armour, toys and houses from the player's side: picked in their tabs (the
// houses in the utility panel) and tapped into the City map.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "game/figures/ClothesType.h"
#include "game/items/MaterialController.h"
#include "game/figures/FigureResources.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

using SandboxClothesToysHousesTest = SandboxScenario;

// Every live object whose name is `name`.
std::vector<GameObject*> ObjectsNamed(Engine& engine, const std::string& name) {
    std::vector<GameObject*> out;
    engine.ForEachObject([&](GameObject& go) {
        if (!go.IsDestroying() && go.activeInHierarchy() && go.name == name) out.push_back(&go);
    });
    return out;
}

// Every live top-level object whose name starts with `prefix` (a copy may carry a suffix).
std::vector<GameObject*> Roots(Engine& engine, const std::string& prefix) {
    std::vector<GameObject*> out;
    engine.ForEachObject([&](GameObject& go) {
        if (!go.IsDestroying() && go.activeInHierarchy() && go.transform().parent() == nullptr &&
            go.name.rfind(prefix, 0) == 0)
            out.push_back(&go);
    });
    return out;
}

TEST_F(SandboxClothesToysHousesTest, ClothesAndArmourDroppedOnFiguresDressThem) {
    // On the street left of the middle: the house panel covers the lower right of the view.
    Pick("UNIT", "Human");
    TapWorld({-1.5f, 2});
    Pick("UNIT", "Human");
    TapWorld({1.5f, 2});
    Seconds(3);
    ASSERT_EQ(registry->units.size(), 2u);
    struct Case {
        const char* tab;
        const char* entry;
        const char* hatSprite;
        float x;
    };
    const Case cases[] = {{"CLOTHES", "ClothesPolice", "PoliceHat0", -1.5f},
                           {"CLOTHES", "ArmorKnight", "KnightHat0", 1.5f}};
    for (const Case& c : cases) {
        Pick(c.tab, c.entry);
        TapWorld({c.x, 3.2f});  // just above the head
    }
    EXPECT_EQ(Ask("registry")["items"], 2);
    Seconds(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        game::Unit* dressed = nullptr;
        for (const auto& u : registry->units)
            if (std::abs(u->gameObject()->transform().position().x - c.x) < 1.5f) dressed = u.Get();
        ASSERT_NE(dressed, nullptr);
        auto& hats = dressed->ClothesRenderers(game::ClothesType::Hat);
        ASSERT_FALSE(hats.empty());
        const auto wanted = game::FindResourceSprite(c.hatSprite, game::TypeResourceSprite::CLOTHES);
        ASSERT_TRUE(wanted);
        EXPECT_EQ(hats[0]->sprite, wanted);
    }
    EXPECT_EQ(Ask("items").size(), 0u) << "the clothes leave the world once worn";
    EXPECT_EQ(Ask("registry")["items"], 0);
    for (const Json& unit : Ask("units")) EXPECT_FALSE(unit["dead"].get<bool>());
}

TEST_F(SandboxClothesToysHousesTest, ToysFallBounceAndComeToRest) {
    Pick("TOY", "Ball");
    TapWorld({0, 6});
    const std::vector<GameObject*> balls = Roots(host->engine(), "Ball");
    ASSERT_EQ(balls.size(), 1u);
    Transform& ball = balls[0]->transform();
    // Falling, it hits the street and rises again: it bounces.
    float lowest = 100, reboundTop = -100;
    bool rising = false;
    float last = ball.position().y;
    for (int i = 0; i < 180; ++i) {
        driver->RunFrames(1);
        const float y = ball.position().y;
        if (!rising && y > last + 1e-3f && lowest < 5) rising = true;
        if (!rising) lowest = std::min(lowest, y);
        if (rising) reboundTop = std::max(reboundTop, y);
        last = y;
    }
    ASSERT_TRUE(rising) << "the ball never bounced";
    EXPECT_GT(reboundTop - lowest, 0.5f);
    Seconds(8);
    EXPECT_NEAR(ball.position().y, lowest, 0.3f) << "at rest on the street";
    // Undo takes the toy back like any other spawn.
    RunOk(R"([{"press": "UndoButton"}, {"frames": 1}])");
    EXPECT_TRUE(Roots(host->engine(), "Ball").empty());
    // Every toy of the tab spawns where it was tapped.
    // Between the open catalogue on the left and the house panel on the right.
    const std::pair<const char*, float> toys[] = {{"BeachBall", -3}, {"RubberDuck", -1.5f}, {"ToyBlock", 0},
                                                  {"TeddyBear", 1.5f}};
    for (const auto& [toy, x] : toys) {
        Pick("TOY", toy);
        TapWorld({x, 4});
    }
    Seconds(1);
    for (const auto& [toy, x] : toys) {
        const std::vector<GameObject*> found = Roots(host->engine(), toy);
        ASSERT_EQ(found.size(), 1u) << toy;
        EXPECT_NEAR(found[0]->transform().position().x, x, 1.0f) << toy;
    }
}

TEST_F(SandboxClothesToysHousesTest, HousesFromTheUtilityPanelStandAndBreakPartByPart) {
    // The panel lists the houses at the start.
    for (const char* house : {"WoodenShed", "BrickHouse", "Watchtower"})
        EXPECT_FALSE(ObjectsNamed(host->engine(), std::string("Icon") + house).empty()) << house;
    RunOk(R"([{"press": "IconWoodenShed"}])");
    const int before = Ask("registry")["materials"].get<int>();
    TapWorld({-2.5f, 0.2f});  // clear of the catalogue list at the left
    Seconds(4);
    EXPECT_EQ(Ask("registry")["materials"].get<int>(), before + 3) << "walls and roof are breakable objects";
    std::vector<game::MaterialController*> parts;
    host->engine().ForEachObject([&](GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        if (auto* m = go.GetComponent<game::MaterialController>(); m && go.name.rfind("Shed", 0) == 0)
            parts.push_back(m);
    });
    ASSERT_EQ(parts.size(), 3u);
    for (game::MaterialController* part : parts) {
        SCOPED_TRACE(part->gameObject()->name);
        EXPECT_FALSE(part->isDeath);
        if (part->gameObject()->name.rfind("ShedRoof", 0) == 0) {
            EXPECT_GT(part->transform().position().y, 1.6f) << "the roof still rests on the walls";
        }
    }
    // Breaking one wall leaves the rest standing as objects of their own.
    game::MaterialController* wall = parts[0]->gameObject()->name.rfind("ShedWall", 0) == 0 ? parts[0] : parts[1];
    wall->TakeDmg(1000);
    driver->RunFrames(2);
    EXPECT_TRUE(wall->isDeath);
    ASSERT_TRUE(wall->chucks && wall->virual);
    EXPECT_TRUE(wall->chucks->activeSelf()) << "the wall falls apart into its pieces";
    EXPECT_FALSE(wall->virual->activeSelf());
    EXPECT_EQ(Ask("registry")["materials"].get<int>(), before + 2);
}

}  // namespace
}  // namespace bb::scenario
