// Figures that stand still out of the camera's view rest: the idle sway pauses and the bodies
// sleep. In the shipped sandbox: a minute of rest costs no hit points and the figure stays upright
// where it stood; coming into view wakes it and it can be dragged; a ball rolled into a resting
// figure wakes it and its balance holds; a blast throws a resting figure as far as an awake one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureRest.h"
#include "game/util/PhysicsHelpers.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class FigureRestTest : public SandboxScenario {
protected:
    static int Awake(game::Unit* unit) {
        int awake = 0;
        for (Rigidbody2D* rb : unit->gameObject()->GetComponentsInChildren<Rigidbody2D>()) awake += rb->IsAwake();
        return awake;
    }
    static Vec2 Part(game::Unit* unit, const char* name) { return unit->transform().Find(name)->position().xy(); }
    // The map's ground (its layer, not a figure standing there).
    float GroundAt(float x) {
        RaycastHit2D ground = Physics2D::Raycast({x, 30}, {0, -1}, 100, 1 << 6);
        EXPECT_TRUE(ground) << "no ground at x " << x;
        return ground ? ground.point.y : 0;
    }
    void ExpectUpright(game::Unit* unit, float groundY) {
        EXPECT_GT(Part(unit, "Head").y, Part(unit, "BodyUp").y + 0.25f);
        EXPECT_GT(Part(unit, "BodyUp").y, Part(unit, "BodyDown").y + 0.15f);
        EXPECT_GT(Part(unit, "BodyUp").y, groundY + 0.85f);
    }
    // An x beside the view where a figure is well out of sight.
    float OutOfView(float margin = 1) { return Cam().ViewBounds().max.x + game::FigureRest::kViewMargin + margin; }
    game::Unit* StandAt(float x) { return SpawnUnit("Human", {x, GroundAt(x) + 1.12f}); }
    // Seconds until the figure rests with every body asleep (a large number when it does not).
    float SecondsUntilAsleep(game::Unit* unit, float limit) {
        for (int frame = 0; frame < limit * 60; ++frame) {
            driver->RunFrames(1);
            if (unit->IsResting() && Awake(unit) == 0) return frame / 60.0f;
        }
        return 1e9f;
    }
    // How many of the figure's part behaviours (balances, arms, parts) the engine passes over.
    static int Paused(game::Unit* unit) {
        int paused = 0;
        for (Component* c : unit->gameObject()->GetComponentsInChildren<Component>())
            paused += c->hooksPaused();
        return paused;
    }
    static int PausedBalances(game::Unit* unit) {
        int paused = 0;
        for (const auto& b : unit->balances) paused += b->hooksPaused();
        return paused;
    }
    static float PartsHp(game::Unit* unit) {
        float hp = 0;
        for (const auto& p : unit->BodyParts()) hp += p->currentBodyPartsHP;
        return hp;
    }
};

TEST_F(FigureRestTest, AMinuteStandingOutOfViewRestsAsleepUprightAndCostsNoHitPoints) {
    const float x = OutOfView();
    game::Unit* unit = StandAt(x);
    game::Unit* seen = StandAt(Cam().transform().position().x);
    ASSERT_TRUE(unit && seen);
    EXPECT_LT(SecondsUntilAsleep(unit, 6), 6.0f) << "a figure standing out of view comes to rest";
    const float hp = unit->CurrentHp(), partsHp = PartsHp(unit);
    const Vec2 torso = Part(unit, "BodyUp");
    EXPECT_FALSE(unit->MainAnim->enabled()) << "the sway paused";
    Seconds(60);
    EXPECT_TRUE(unit->IsResting());
    EXPECT_EQ(Awake(unit), 0);
    EXPECT_FALSE(unit->isDeath);
    EXPECT_EQ(unit->CurrentHp(), hp);
    EXPECT_EQ(PartsHp(unit), partsHp);
    EXPECT_NEAR(Part(unit, "BodyUp").x, torso.x, 0.01f);
    EXPECT_NEAR(Part(unit, "BodyUp").y, torso.y, 0.01f);
    ExpectUpright(unit, GroundAt(x));
    // The figure in view kept swaying and stays awake.
    EXPECT_FALSE(seen->IsResting());
    EXPECT_TRUE(seen->MainAnim->enabled());
    EXPECT_GT(Awake(seen), 0);
    ExpectUpright(seen, GroundAt(seen->PosMain().x));
}

TEST_F(FigureRestTest, ComingIntoViewWakesARestingFigureAndAFingerDragsIt) {
    const float x = OutOfView();
    game::Unit* unit = StandAt(x);
    ASSERT_TRUE(unit);
    ASSERT_LT(SecondsUntilAsleep(unit, 6), 6.0f);
    // The camera comes over the figure.
    Transform& eye = Cam().transform();
    eye.SetPosition(Vec3{x, eye.position().y, eye.position().z});
    driver->RunFrames(2);
    EXPECT_FALSE(unit->IsResting());
    EXPECT_TRUE(unit->MainAnim->enabled()) << "the sway goes on";
    EXPECT_EQ(Awake(unit), static_cast<int>(unit->gameObject()->GetComponentsInChildren<Rigidbody2D>().size()));
    // A finger on the head lifts the figure, as a player drags one.
    game::BodyParts* head = nullptr;
    for (const auto& part : unit->BodyParts())
        if (part->gameObject()->name == "Head") head = part.Get();
    ASSERT_NE(head, nullptr);
    const std::optional<Vec2> onHead = head->transform().position().xy();
    ASSERT_EQ(Physics2D::OverlapPointAll(*onHead, touch->layerDrag).size(), 1u) << "only the head is there";
    const Vec2 start = ScreenOf(*onHead);
    const float before = head->transform().position().y;
    In().BeginTouch(start);
    driver->RunFrames(2);
    EXPECT_EQ(touch->curTarget.Get(), head->gameObject()->GetComponent<Rigidbody2D>());
    for (int i = 1; i <= 30; ++i) {
        In().MoveTouch(start + Vec2{0, 6.0f * i});
        driver->RunFrames(1);
    }
    driver->RunFrames(20);
    EXPECT_GT(head->transform().position().y, before + 1.0f);
    In().EndTouch(start + Vec2{0, 180});
    driver->RunFrames(3);
    EXPECT_EQ(touch->curTarget.Get(), nullptr);
}

TEST_F(FigureRestTest, ABallWakesARestingFigureWhoseBalanceHoldsAndItRestsAgain) {
    const float x = OutOfView();
    const float groundY = GroundAt(x);
    game::Unit* unit = StandAt(x);
    ASSERT_TRUE(unit);
    ASSERT_LT(SecondsUntilAsleep(unit, 6), 6.0f);
    driver->RunFrames(1);
    EXPECT_EQ(PausedBalances(unit), static_cast<int>(unit->balances.size())) << "asleep, the balances are not visited";
    EXPECT_GE(Paused(unit), static_cast<int>(unit->balances.size() + unit->BodyParts().size()));
    // A nudge that wakes it where it stands: its balances are visited again from the next step.
    unit->rgMainMovement->WakeUp();
    driver->RunFrames(2);
    EXPECT_GT(Awake(unit), 0);
    EXPECT_TRUE(unit->IsResting()) << "it did not move";
    EXPECT_EQ(PausedBalances(unit), 0);
    ASSERT_LT(SecondsUntilAsleep(unit, 6), 6.0f);
    driver->RunFrames(1);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vec2{x - 1.5f, groundY + 0.3f});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetMass(3);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    rb->SetVelocity({4, 0});
    bool hit = false, woke = false;
    for (int frame = 0; frame < 120; ++frame) {
        const bool wokeBefore = woke;
        driver->RunFrames(1);
        hit |= rb->velocity().x < 1;
        woke |= Awake(unit) > 0;
        // The fixed step after the touch visits every balance again, before the physics step.
        if (wokeBefore && Awake(unit) > 0) {
            EXPECT_EQ(PausedBalances(unit), 0) << "frame " << frame;
        }
    }
    EXPECT_TRUE(hit) << "the ball met the figure";
    EXPECT_TRUE(woke) << "the touch woke it";
    for (int second = 0; second < 4; ++second) {
        Seconds(1);
        SCOPED_TRACE("second " + std::to_string(second));
        ExpectUpright(unit, groundY);
        EXPECT_FALSE(unit->isDeath);
    }
    EXPECT_LT(SecondsUntilAsleep(unit, 10), 10.0f) << "once still again it rests again";
    ExpectUpright(unit, groundY);
}

TEST_F(FigureRestTest, AFireStartedOnARestingFigureBurnsIt) {
    game::Unit* unit = StandAt(OutOfView());
    ASSERT_TRUE(unit);
    ASSERT_LT(SecondsUntilAsleep(unit, 6), 6.0f);
    driver->RunFrames(1);
    game::BodyParts* part = unit->BodyParts().front().Get();
    ASSERT_TRUE(part->hooksPaused());
    const float hp = part->currentBodyPartsHP;
    part->StartBurn(Color{0.3f, 0.3f, 0.3f, 1}, 2, 0.1f);
    Seconds(1);
    EXPECT_LT(part->currentBodyPartsHP, hp) << "the burn ticks on a resting figure";
    EXPECT_FALSE(unit->IsResting()) << "losing hit points ends the rest";
    EXPECT_EQ(Paused(unit), 0);
}

TEST_F(FigureRestTest, ABlastThrowsARestingFigureAsFarAsAnAwakeOne) {
    // Two figures on level ground: one out of view at rest, one in view and awake.
    const float far = OutOfView(), near = Cam().transform().position().x;
    ASSERT_NEAR(GroundAt(far), GroundAt(near), 0.05f) << "the map is not level at the two places";
    game::Unit* resting = StandAt(far);
    game::Unit* awake = StandAt(near);
    ASSERT_TRUE(resting && awake);
    ASSERT_LT(SecondsUntilAsleep(resting, 6), 6.0f);
    ASSERT_FALSE(awake->IsResting());
    const Vec2 restingFrom = resting->PosMain(), awakeFrom = awake->PosMain();
    // The blast a bomb makes, half a metre left of each torso.
    for (auto [unit, from] : {std::pair{resting, restingFrom}, std::pair{awake, awakeFrom}})
        for (Rigidbody2D* body : unit->gameObject()->GetComponentsInChildren<Rigidbody2D>())
            game::AddExplosionForce(body, 40, from - Vec2{0.5f, 0}, 0.3f, ForceMode2D::Impulse);
    Seconds(0.5f);
    const float restingFlew = (resting->PosMain() - restingFrom).Length();
    const float awakeFlew = (awake->PosMain() - awakeFrom).Length();
    EXPECT_GT(awakeFlew, 1.0f) << "the blast throws a figure";
    EXPECT_NEAR(restingFlew, awakeFlew, 0.25f * awakeFlew);
    EXPECT_FALSE(resting->IsResting());
}

}  // namespace
}  // namespace bb::scenario
