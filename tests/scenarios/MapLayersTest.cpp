// Every shipped map puts its pieces on the layers the physics table names: floors on "Ground"
// (what figures land on, with its thud), walls on "Wall".
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "scenarios/ScenarioFixture.h"

namespace bb::scenario {
namespace {

using MapLayersTest = ScenarioTest;

TEST_F(MapLayersTest, FloorsAndWallsSitOnTheirNamedLayers) {
    const int ground = Physics2D::NameToLayer("Ground");
    const int wall = Physics2D::NameToLayer("Wall");
    ASSERT_GE(ground, 0);
    ASSERT_GE(wall, 0);
    for (const char* map : {"MapCity", "MapDesert", "MapSnow", "MapBattle", "CreatorScene", "CustomizesScene"}) {
        SCOPED_TRACE(map);
        RunOk(std::string(R"([{"scene": ")") + map + R"("}, {"frames": 1}])");
        int floors = 0, walls = 0;
        const Json objects = Ask("objects");
        for (const Json& o : objects) {
            const std::string name = o["name"];
            if (name == "Ground") {
                ++floors;
                EXPECT_EQ(o["layer"], ground);
            } else if (name.rfind("Wall", 0) == 0) {
                ++walls;
                EXPECT_EQ(o["layer"], wall) << name;
            }
        }
        EXPECT_EQ(floors, 1);
        EXPECT_EQ(walls, 2);
    }
}

}  // namespace
}  // namespace bb::scenario
