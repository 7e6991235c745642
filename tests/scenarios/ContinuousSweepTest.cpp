// Box2D's continuous step looks for each impact among the contacts that can take part in its
// sweep, instead of scanning every contact of the world after every impact. The world has to move
// exactly as it does with the full scan: the same play on the City map is run both ways from the
// same start and every body's pose and velocities are compared bit for bit, frame by frame.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/ActivityItem.h"
#include "game/util/GameRandom.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

class ContinuousSweepTest : public WorldScenario {
protected:
    static constexpr float kStandY = 1.12f;

    // Every body's position, angle and velocities after each frame, as their bits.
    struct Trace {
        std::vector<std::vector<uint32_t>> frames;
        int continuousSteps = 0;
    };

    b2World& World() { return PhysicsWorld::Of(host->engine())->world(); }

    void Record(Trace& trace) {
        std::vector<uint32_t> state;
        for (const b2Body* b = World().GetBodyList(); b; b = b->GetNext()) {
            const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            for (float f : {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()})
                state.push_back(std::bit_cast<uint32_t>(f));
        }
        trace.frames.push_back(std::move(state));
    }
    void Frames(Trace& trace, int frames) {
        for (int i = 0; i < frames; ++i) {
            driver->RunFrames(1);
            trace.continuousSteps += PhysicsWorld::Of(host->engine())->lastStepContinuous();
            Record(trace);
        }
    }

    static constexpr const char* kParts[] = {"Head",    "BodyUp",   "BodyDown", "ArmUpL",  "ArmUpR",
                                             "ArmDownL", "ArmDownR", "HandL",    "HandR",   "LegUpL",
                                             "LegUpR",  "LegDownL", "LegDownR", "FootL",   "FootR"};
    // Freezes or lets go every part of the figures of those numbers, through the popup's handle.
    void ToggleFrozen(std::initializer_list<int> units) {
        Json steps = Json::array();
        for (int unit : units)
            for (const char* part : kParts) steps.push_back({{"behave", {{"unit", unit}, {"freeze", part}}}});
        RunOk(steps.dump());
    }

    // On the City map: four figures are frozen in the air (frozen parts are held still), twenty
    // fall onto them from high above in four columns and fight on the heap, the frozen ones are
    // let go and everything falls to the ground; beside it two knife fighters meet, a thorn bomb
    // shoots its spikes (bullets) into the heap, and a ball and a crate are hurled at it. Parts
    // landing fast on frozen ones glance off into others within the step (contacts made during
    // the sweep), and many impacts of a step come at the same moment (the tie rule).
    Trace Play(bool scanEveryContact) {
        Trace trace;
        DismissSandboxPopups();
        World().SetScanEveryContactForImpacts(scanEveryContact);
        game::SeedGameRandom(20261225);
        RunOk(R"([{"spawn": {"template": "Human", "at": [6, 1.12]}},
                  {"spawn": {"template": "Human", "at": [9, 1.12], "left": true}},
                  {"spawn": {"template": "Knife", "at": [6.3, 0.6]}},
                  {"spawn": {"template": "Knife", "at": [8.7, 0.6]}}])");
        for (int column = 0; column < 4; ++column) EXPECT_NE(SpawnUnit("Human", {-3.0f + 1.6f * column, 4}), nullptr);
        ToggleFrozen({2, 3, 4, 5});
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 5; ++k)
                EXPECT_NE(SpawnUnit("Human", {-3.2f + 1.5f * column + 0.1f * k, 20.0f + 4.0f * k}, k % 2), nullptr);
        game::ItemController* bomb = SpawnItem("ThornBomb", {-4.5f, 0.4f});
        GameObject* crate = Spawn("WoodenBox", {-14, 1.5f});
        GameObject* ball = Spawn("Ball", {-12, 9});
        EXPECT_TRUE(bomb && crate && ball);
        if (!bomb || !crate || !ball) return trace;
        RunOk(R"([{"behave": {"unit": 0, "team": 1, "autoAttack": true, "pickUp": true}},
                  {"behave": {"unit": 1, "team": 2, "autoAttack": true, "pickUp": true}},
                  {"behave": {"unit": 6, "team": 1, "autoAttack": true}},
                  {"behave": {"unit": 11, "team": 2, "autoAttack": true}},
                  {"behave": {"unit": 16, "team": 1, "autoAttack": true}}])");
        Frames(trace, 90);
        bomb->Activity()->ActiveItem(true, true);  // the item popup's use button
        for (Rigidbody2D* rb : ball->GetComponentsInChildren<Rigidbody2D>()) rb->SetVelocity({30, -25});
        Frames(trace, 60);
        for (Rigidbody2D* rb : crate->GetComponentsInChildren<Rigidbody2D>()) rb->SetVelocity({35, 4});
        Frames(trace, 60);
        ToggleFrozen({2, 3, 4, 5});
        Frames(trace, 300);
        return trace;
    }

    // Where two traces first differ, or empty when they are the same.
    static std::string FirstDifference(const Trace& a, const Trace& b) {
        static const char* kFields[] = {"x", "y", "angle", "vx", "vy", "spin"};
        std::ostringstream out;
        if (a.frames.size() != b.frames.size()) {
            out << a.frames.size() << " frames against " << b.frames.size();
            return out.str();
        }
        for (size_t f = 0; f < a.frames.size(); ++f) {
            const std::vector<uint32_t>&x = a.frames[f], &y = b.frames[f];
            if (x.size() != y.size()) {
                out << "frame " << f << ": " << x.size() / 6 << " bodies against " << y.size() / 6;
                return out.str();
            }
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i] != y[i]) {
                    out << "frame " << f << ", body " << i / 6 << ", " << kFields[i % 6] << ": "
                        << std::bit_cast<float>(x[i]) << " against " << std::bit_cast<float>(y[i]);
                    return out.str();
                }
        }
        return {};
    }
};

TEST_F(ContinuousSweepTest, TheWorldMovesAsWithTheScanOfEveryContactBitForBit) {
    const Trace full = Play(true);
    ASSERT_FALSE(HasFailure());
    RestartGame();
    ASSERT_FALSE(HasFatalFailure());
    ReachMenuQuickly();
    RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
    const Trace candidates = Play(false);
    ASSERT_FALSE(HasFailure());

    // The play is one that sweeps: most of its steps are continuous.
    EXPECT_GT(full.continuousSteps, static_cast<int>(full.frames.size()) * 3 / 4);
    EXPECT_EQ(FirstDifference(full, candidates), "");
}

}  // namespace
}  // namespace bb::scenario
