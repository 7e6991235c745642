// Whatever falls off a shipped map passes its kill depth and leaves the world the way a delete does.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "scenarios/ScenarioFixture.h"

namespace bb::scenario {
namespace {

class FallOffMapTest : public ScenarioTest {};

TEST_F(FallOffMapTest, AFigureBeyondTheGroundLeavesAsIfDeleted) {
    for (const char* map : {"MapCity", "MapDesert", "MapSnow", "MapBattle"}) {
        SCOPED_TRACE(map);
        ASSERT_EQ(Run(std::string(R"([{"scene": ")") + map + R"("}])"), 0) << err.str();
        ASSERT_TRUE(host->engine().activeScene().killDepth.has_value()) << "every map has a kill depth";
        const float depth = *host->engine().activeScene().killDepth;
        EXPECT_LT(depth, -2.0f) << "below the ground";
        // One figure on the ground, one placed beyond the right wall, where there is no ground.
        auto placed = RunOk(R"([{"spawn": {"template": "Human", "at": [0, 1.2]}},
                                {"spawn": {"template": "Human", "at": [30, 1.2]}}, {"frames": 1},
                                {"query": "units"}])");
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0]["units"].size(), 2u);
        const Json registryBefore = Ask("registry");  // null on a map without a world registry
        auto later = RunOk(R"([{"seconds": 4}, {"query": "units"}])");
        ASSERT_EQ(later.size(), 1u);
        ASSERT_EQ(later[0]["units"].size(), 1u) << "the faller is out of the world";
        EXPECT_LT(std::abs(later[0]["units"][0]["pos"][0].get<float>()), 2.0f) << "the one on the ground stays";
        if (!registryBefore.is_null()) {
            EXPECT_EQ(Ask("registry")["CurLimitUnit"], registryBefore["CurLimitUnit"].get<int>() - 1)
                << "the faller left through the player's delete, which keeps the registry's count";
        }
    }
}

}  // namespace
}  // namespace bb::scenario
