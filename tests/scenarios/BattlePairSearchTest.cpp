// The broad phase's pair search is faster than Box2D's own but must find the same contacts in the
// same order: a battle started the way a player starts one is fought twice, once with the search
// Box2D 2.4.1 ships, and every body's state is compared bit for bit after every frame. The stays
// of a step are made from the touching contacts the world keeps, in the order of a walk of
// Box2D's whole contact list; each step checks that order against the walk.
#include <gtest/gtest.h>
#include <box2d/b2_contact_manager.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/util/GameRandom.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

// Everything of a body the next step starts from, as bits.
struct Frame {
    int contacts = 0, touching = 0;
    std::vector<std::uint32_t> bits;
    bool operator==(const Frame&) const = default;
};

class BattlePairSearchTest : public ShellScenario {
protected:
    void TearDown() override {
        b2ContactManager::s_releasePairSearch = false;
        PhysicsWorld::checkStayOrder = false;
        ShellScenario::TearDown();
    }

    // Battle mode from the menu: `perSide` figures a side stand `apart` m from each other (team
    // mates overlap), knives under them, START, then `frames` frames of the fight.
    std::vector<Frame> Fight(bool releaseSearch, int perSide, float apart, int frames) {
        b2ContactManager::s_releasePairSearch = releaseSearch;
        game::SeedGameRandom(20261225);
        ReachMenuQuickly();
        RunOk(R"([{"press": "BattleMode"}, {"frames": 3}, {"press": "ListToggle"}, {"press": "ZoomButton"},
                  {"camera": {"at": [0, 8], "size": 14}}, {"frames": 2}])");
        // In rounds of taps 2 m apart, so that no tap meets a figure still falling.
        auto place = [&](const char* tab, const char* icon, float height, int settleFrames) {
            Json steps = Json::array({{{"press", tab}}, {{"press", icon}}, {{"press", "ListToggle"}}});
            const int rounds = std::max(1, static_cast<int>(2 / apart));
            for (int r = 0; r < rounds; ++r) {
                for (int i = r; i < perSide; i += rounds)
                    for (float side : {-1.0f, 1.0f})
                        steps.push_back({{"tap", {side * (1.5f + apart * static_cast<float>(i)), height}},
                                         {"space", "world"}});
                steps.push_back({{"frames", settleFrames}});
            }
            RunOk(steps.dump());
        };
        place("TabMELEE", "IconKnife", 2, 45);
        place("TabUNIT", "IconHuman", 4, 40);
        RunOk(R"([{"seconds": 1}])");
        EXPECT_EQ(Ask("units").size(), static_cast<size_t>(2 * perSide));
        hpLost = 0;
        for (const Json& u : Ask("units")) hpLost += u["currentHp"].get<float>();
        RunOk(R"([{"press": "StartBattleButton"}])");

        std::vector<Frame> record;
        PhysicsWorld* physics = PhysicsWorld::Current();
        EXPECT_NE(physics, nullptr);
        if (!physics) return {};
        const b2World& world = physics->world();
        for (int f = 0; f < frames; ++f) {
            driver->RunFrames(1);
            Frame& frame = record.emplace_back();
            for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
                const float values[] = {b->GetPosition().x,       b->GetPosition().y,       b->GetAngle(),
                                        b->GetLinearVelocity().x, b->GetLinearVelocity().y, b->GetAngularVelocity(),
                                        b->IsAwake() ? 1.0f : 0.0f};
                for (float v : values) {
                    std::uint32_t u;
                    std::memcpy(&u, &v, sizeof u);
                    frame.bits.push_back(u);
                }
            }
            for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
                ++frame.contacts;
                frame.touching += c->IsTouching();
            }
        }
        for (const Json& u : Ask("units")) hpLost -= u["currentHp"].get<float>();
        stayOrderMismatches = physics->stayOrderMismatches();
        return record;
    }
    float hpLost = 0;  // by the figures of the last fight, in all
    long stayOrderMismatches = 0;

    static void ExpectSame(const std::vector<Frame>& fast, const std::vector<Frame>& release) {
        ASSERT_EQ(fast.size(), release.size());
        for (size_t f = 0; f < fast.size(); ++f) {
            ASSERT_EQ(fast[f].contacts, release[f].contacts) << "frame " << f;
            ASSERT_EQ(fast[f].touching, release[f].touching) << "frame " << f;
            ASSERT_EQ(fast[f].bits.size(), release[f].bits.size()) << "bodies differ at frame " << f;
            const auto [a, b] = std::mismatch(fast[f].bits.begin(), fast[f].bits.end(), release[f].bits.begin());
            ASSERT_TRUE(a == fast[f].bits.end())
                << "frame " << f << ": body " << (a - fast[f].bits.begin()) / 7 << ", value "
                << (a - fast[f].bits.begin()) % 7 << " differs";
        }
    }
};

TEST_F(BattlePairSearchTest, ADenseKnifeBattleStepsBitForBitAsWithTheReleaseSearch) {
    // Ten a side, 0.3 m apart: each side's figures stand in one another, every part's box meets
    // team mates' and enemies' boxes, and the fight ends in heaps.
    PhysicsWorld::checkStayOrder = true;
    const std::vector<Frame> fast = Fight(false, 10, 0.3f, 420);
    EXPECT_GT(hpLost, 200) << "the knives hurt";
    EXPECT_EQ(stayOrderMismatches, 0) << "steps whose stays were not the touching contacts in the list's order";
    RestartGame();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Frame> release = Fight(true, 10, 0.3f, 420);
    ExpectSame(fast, release);
    // The fight happened: bodies moved and contacts came and went.
    EXPECT_NE(fast.front().bits, fast.back().bits);
    EXPECT_GT(fast.back().touching, 0);
}

}  // namespace
}  // namespace bb::scenario
