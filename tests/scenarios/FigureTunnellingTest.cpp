// Continuous collision where a body is fast enough to pass through the ground: a figure falling
// from high above or hurled at the ground lands on it, and nothing of a heap of figures is pressed
// into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

class FigureTunnellingTest : public FigureScenario {
protected:
    PhysicsWorld& Physics() { return *PhysicsWorld::Of(host->engine()); }
    // The lowest point any part's centre reached, frame by frame (the ground's top is y = 0).
    float LowestPartOver(const std::vector<game::Unit*>& units, float seconds, bool* continuous = nullptr) {
        float lowest = 1e9f;
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5f); ++f) {
            driver->RunFrames(1);
            if (continuous) *continuous |= Physics().lastStepContinuous();
            for (game::Unit* u : units)
                for (const Ref<game::BodyParts>& part : u->BodyParts())
                    if (const game::BodyParts* p = part.Get())
                        lowest = std::min(lowest, p->transform().position().y);
        }
        return lowest;
    }
};

// 60 m up a figure meets the ground at about 34 m/s (0.7 m a step, several times a limb's width);
// one hurled down at 40 m/s from standing height reaches it within a step.
TEST_F(FigureTunnellingTest, AFigureFallingFromHighAboveOrHurledDownLandsOnTheGround) {
    game::Unit* dropped = SpawnUnit("Human", {-6, 60});
    game::Unit* hurled = SpawnUnit("Human", {6, kStandY});
    ASSERT_TRUE(dropped && hurled);
    Seconds(1);
    for (const Ref<game::BodyParts>& part : hurled->BodyParts())
        if (game::BodyParts* p = part.Get()) p->rgBody->SetVelocity({0, -40});
    bool continuous = false;
    const float lowest = LowestPartOver({dropped, hurled}, 4, &continuous);
    EXPECT_TRUE(continuous) << "the fast steps swept";
    EXPECT_GT(lowest, -0.1f) << "no part passed into the ground";
    for (game::Unit* u : {dropped, hurled}) {
        const Json entry = UnitEntry(u->id);
        ASSERT_FALSE(entry.is_null()) << "still in the world, not fallen out of it";
        EXPECT_LT(entry["currentHp"].get<float>(), entry["MaxHp"].get<float>()) << "the landing hurt";
        EXPECT_GT(entry["pos"][1].get<float>(), 0) << "lying on the ground";
    }
}

// Ten figures dropped in one column heap up on the ground; the lowest ones' balances press their
// legs into it every step.
TEST_F(FigureTunnellingTest, NothingOfAHeapIsPressedIntoTheGround) {
    std::vector<game::Unit*> heap;
    for (int k = 0; k < 10; ++k) {
        heap.push_back(SpawnUnit("Human", {0.1f * k, kStandY + 2.0f * k}));
        ASSERT_TRUE(heap.back());
    }
    bool continuous = false;
    const float lowest = LowestPartOver(heap, 6, &continuous);
    EXPECT_TRUE(continuous);
    EXPECT_GT(lowest, -0.1f) << "no part was pressed into the ground";
}

}  // namespace
}  // namespace bb::scenario
