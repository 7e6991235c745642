// Figures on a shipped map: a corpse settles and sleeps; a standing figure (which keeps swaying
// with its idle clip, so it stays awake) is hit and keeps its balance.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/FigureDriver.h"
#include "game/figures/FigureTypes.h"
#include "game/figures/Unit.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

// Puts two figures on the City map and checks that a killed one ends with no awake rigid body,
// while a live one stays upright before and after a ball meets its legs. SetUp enters the map and
// finds the ground's height with a ray; Spawn, ExpectUpright and the ball's start all reckon from
// that groundY, so they need SetUp to have finished.
class FigureSleepTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the steps below would run on a half-built scenario.
        if (HasFatalFailure()) return;
        game::RegisterFigureTypes();
        game::RegisterFigureDriver(*driver);
        ReachMenuQuickly();
        RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");
        ASSERT_EQ(SceneName(), "MapCity");
        RaycastHit2D ground = Physics2D::Raycast({0, 20}, {0, -1});
        ASSERT_TRUE(ground);
        groundY = ground.point.y;
    }
    game::Unit* Spawn(float x) {
        return game::SpawnFigure(Json{{"template", "Human"}, {"at", {x, groundY + 1.12f}}, {"left", false}});
    }
    static int Awake(game::Unit* unit) {
        int awake = 0;
        for (Rigidbody2D* rb : unit->gameObject()->GetComponentsInChildren<Rigidbody2D>()) awake += rb->IsAwake();
        return awake;
    }
    static Vec2 Part(game::Unit* unit, const char* name) {
        return unit->transform().Find(name)->position().xy();
    }
    void ExpectUpright(game::Unit* unit) {
        EXPECT_GT(Part(unit, "Head").y, Part(unit, "BodyUp").y + 0.25f);
        EXPECT_GT(Part(unit, "BodyUp").y, Part(unit, "BodyDown").y + 0.15f);
        EXPECT_GT(Part(unit, "BodyUp").y, groundY + 0.85f);
    }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second; a product of 59.99
    // would otherwise lose one.
    void Seconds(float s) { driver->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    float groundY = 0;
};

TEST_F(FigureSleepTest, ACorpseSleepsAndAStandingFigureHitKeepsItsBalance) {
    game::Unit* corpse = Spawn(-3);
    game::Unit* standing = Spawn(3);
    ASSERT_TRUE(corpse && standing);
    Seconds(1);
    corpse->OnShockDeath();
    Seconds(8);
    EXPECT_EQ(Awake(corpse), 0) << "the corpse settled and sleeps";
    ExpectUpright(standing);

    // A ball rolled into its legs; its balance holds it up.
    GameObject* ball = GameObject::Create("Ball");
    // With a radius of 0.25 the ball starts 0.05 clear of the ground, its front edge 1.25 short of
    // the figure at x = 3.
    ball->transform().SetPosition(Vec2{1.5f, groundY + 0.3f});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetMass(3);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    rb->SetVelocity({4, 0});
    bool hit = false;
    for (int frame = 0; frame < 120; ++frame) {
        driver->RunFrames(1);
        // The ball starts at 4 m/s, and the flag stays set once its speed to the right has dropped
        // below 1 in some frame.
        hit |= rb->velocity().x < 1;
    }
    EXPECT_TRUE(hit) << "the ball met the figure";
    for (int second = 0; second < 5; ++second) {
        Seconds(1);
        SCOPED_TRACE("second " + std::to_string(second));
        ExpectUpright(standing);
        EXPECT_FALSE(standing->isDeath);
    }
}

}  // namespace
}  // namespace bb::scenario
