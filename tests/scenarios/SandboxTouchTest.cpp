// The sandbox from the player's side: picking in the catalogue and tapping the world, the figure
// limit, dragging a figure by its arm, panning, pinch and wheel zoom inside the camera bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/input/TouchManager.h"
#include "game/pools/PoolManager.h"
#include "game/screens/PopupMessage.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

using SandboxTouchTest = SandboxScenario;

Json Torso(const Json& unit) {
    return unit["pos"];
}

TEST_F(SandboxTouchTest, AFigurePickedInTheUnitTabLandsAtTheTappedXAndStands) {
    Pick("UNIT", "Human");
    EXPECT_EQ(Sandbox()["selection"]["code"], "Human");
    TapWorld({2, 3});
    Json units = Ask("units");
    ASSERT_EQ(units.size(), 1u);
    // A puff where the finger touched, gone after a moment.
    const Template* puffTemplate = game::TouchManager::Instance()->particleTouchFxOriginal;
    ASSERT_NE(puffTemplate, nullptr) << "the map sets no touch effect";
    auto puffs = [&]() -> const std::vector<Ref<GameObject>>& {
        return game::PoolManager::Instance()->FindPool(puffTemplate)->ActiveInstances();
    };
    ASSERT_EQ(puffs().size(), 1u);
    const GameObject* puff = puffs().front().Get();
    EXPECT_NEAR(puff->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(puff->transform().position().y, 3, 0.05f);
    const auto* particles = puff->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    // Dropped from the world height 5 above the tapped x, whatever the tapped height.
    const GameObject* root = registry->units.front()->gameObject();
    EXPECT_NEAR(root->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(root->transform().position().y, 5, 0.3f);
    EXPECT_EQ(Sandbox()["characters"], "Character: 1/50");
    Seconds(4);
    EXPECT_TRUE(puffs().empty());
    units = Ask("units");
    EXPECT_FALSE(units[0]["dead"].get<bool>());
    EXPECT_NEAR(Torso(units[0])[0].get<float>(), 2, 1.0f);
    EXPECT_GT(Torso(units[0])[1].get<float>(), 0.8f);  // standing, not lying on the ground
    // A tap on empty world without a selection spawns nothing.
    screen->SetDataSpawn(std::nullopt);
    TapWorld({-4, 2});
    EXPECT_EQ(Units(), 1);
}

TEST_F(SandboxTouchTest, AtTheLimitAFigureTapShowsLimitedUnitAndSpawnsNothing) {
    const int limit = registry->limitUnit;
    ASSERT_GE(limit, 50);
    for (int i = 0; i < limit; ++i) ASSERT_NE(SpawnUnit("Human", {-12.0f + 0.45f * i, 1.2f}), nullptr);
    driver->RunFrames(2);
    const int plays = Ask("audio")["count"].get<int>();
    Pick("UNIT", "Soldier");
    TapWorld({1, 6});  // above the crowd: a tap on a figure would select it
    EXPECT_EQ(Units(), limit);
    ASSERT_NE(game::PopupMessage::instance.Get(), nullptr);
    EXPECT_EQ(game::PopupMessage::instance->text(), "Limited Unit");
    EXPECT_GT(Ask("audio")["count"].get<int>(), plays);  // the drop sound comes before the check
    // Items are not limited.
    Pick("MELEE", "Knife");
    TapWorld({0, 6});
    EXPECT_EQ(Ask("registry")["items"], 1);
}

TEST_F(SandboxTouchTest, DraggingAFigureByItsArmTurnsItsBalanceOffUntilRelease) {
    Pick("UNIT", "Human");
    TapWorld({0, 2});
    Seconds(3);
    game::Unit* unit = registry->units.front().Get();
    auto balanceOff = [&] {
        int off = 0, all = 0;
        for (const auto& p : unit->BodyParts())
            if (game::Balance* b = p->balance.Get()) {
                ++all;
                off += b->isDarg ? 1 : 0;
            }
        return std::pair{off, all};
    };
    ASSERT_EQ(balanceOff().first, 0);
    // A point of an arm that no other part covers (in side view the arms hang over the torso).
    game::BodyParts* arm = nullptr;
    std::optional<Vec2> onArm;
    for (const char* name : {"ArmDownR", "HandR", "ArmDownL", "HandL", "ArmUpR", "ArmUpL"})
        for (const auto& part : unit->BodyParts()) {
            if (onArm || part->gameObject()->name != name) continue;
            const Vec2 centre = part->transform().position().xy();
            for (float dx = -0.3f; dx <= 0.3f && !onArm; dx += 0.02f)
                for (float dy = -0.4f; dy <= 0.4f && !onArm; dy += 0.02f) {
                    const Vec2 p = centre + Vec2{dx, dy};
                    const std::vector<Collider2D*> under = Physics2D::OverlapPointAll(p, touch->layerDrag);
                    if (!under.empty() && std::all_of(under.begin(), under.end(), [&](Collider2D* c) {
                            return c->gameObject() == part->gameObject();
                        })) {
                        onArm = p;
                        arm = part.Get();
                    }
                }
        }
    ASSERT_TRUE(onArm) << "the arms are covered everywhere";
    const Vec2 start = ScreenOf(*onArm);
    In().BeginTouch(start);
    driver->RunFrames(2);
    EXPECT_EQ(touch->curTarget.Get(), arm->gameObject()->GetComponent<Rigidbody2D>());
    auto [off, all] = balanceOff();
    EXPECT_EQ(off, all);  // every part lets go while held
    EXPECT_GT(all, 0);
    // The finger lifts the figure: the touched point follows it.
    const Vec2 armBefore = arm->transform().position().xy();
    for (int i = 1; i <= 30; ++i) {
        In().MoveTouch(start + Vec2{0, 6.0f * i});
        driver->RunFrames(1);
    }
    driver->RunFrames(20);
    EXPECT_GT(arm->transform().position().y, armBefore.y + 1.0f);
    EXPECT_EQ(Units(), 1);  // a drag never spawns
    In().EndTouch(start + Vec2{0, 180});
    driver->RunFrames(3);
    EXPECT_EQ(touch->curTarget.Get(), nullptr);
    EXPECT_EQ(balanceOff().first, 0);
    // Touching the figure emptied the catalogue selection: the next tap on empty world spawns nothing.
    EXPECT_TRUE(Sandbox()["selection"].is_null());
    TapWorld({-6, 2});
    EXPECT_EQ(Units(), 1);
}

TEST_F(SandboxTouchTest, ATapThatMovesOnePixelPansInsteadOfSpawning) {
    Pick("UNIT", "Human");
    const Vec2 p = ScreenOf({1, 3});
    const float x0 = Cam().transform().position().x;
    In().BeginTouch(p);
    driver->RunFrames(1);
    In().MoveTouch(p + Vec2{1, 0});
    driver->RunFrames(1);
    In().EndTouch(p + Vec2{1, 0});
    driver->RunFrames(2);
    EXPECT_EQ(Units(), 0);
    const float pixel = 2 * Cam().orthographicSize / Screen::height();
    EXPECT_NEAR(Cam().transform().position().x, x0 - pixel, pixel * 0.25f);
    // The same touch without moving spawns.
    TapWorld({1, 3});
    EXPECT_EQ(Units(), 1);
    // A long pan stops at the bounds box: size s and aspect a keep the camera s + a inside.
    for (int i = 0; i < 3; ++i)
        RunOk(R"([{"drag": {"from": [700, 500], "to": [1600, 500], "seconds": 0.3}}, {"frames": 2}])");
    EXPECT_EQ(Units(), 1);
    const float s = Cam().orthographicSize, a = Cam().aspect();
    EXPECT_NEAR(Cam().transform().position().x, touch->minXRange + s + a, 1e-3f);
}

TEST_F(SandboxTouchTest, PinchAndWheelZoomStayWithinTheSizeLimitsAndTheCameraInBounds) {
    const Vec2 c = ScreenOf({0, 3});
    auto pinch = [&](float from, float to, int steps) {
        In().BeginTouch(c - Vec2{from, 0}, 0);
        In().BeginTouch(c + Vec2{from, 0}, 1);
        driver->RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float d = from + (to - from) * i / steps;
            In().MoveTouch(c - Vec2{d, 0}, 0);
            In().MoveTouch(c + Vec2{d, 0}, 1);
            driver->RunFrames(1);
        }
        In().EndTouch(c - Vec2{to, 0}, 0);
        In().EndTouch(c + Vec2{to, 0}, 1);
        driver->RunFrames(2);
    };
    Cam().orthographicSize = 6;
    pinch(100, 150, 5);  // fingers 100 pixels further apart at 0.01 per pixel: one unit closer
    EXPECT_NEAR(Cam().orthographicSize, 5, 1e-3f);
    pinch(50, 900, 20);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, touch->LockSizeCam.x);
    pinch(900, 20, 20);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, touch->LockSizeCam.y);
    EXPECT_EQ(Units(), 0);
    for (int i = 0; i < 40; ++i) {
        In().MovePointer(c);
        In().Scroll(1);
        driver->RunFrames(1);
    }
    EXPECT_FLOAT_EQ(Cam().orthographicSize, touch->LockSizeCam.x);
    for (int i = 0; i < 40; ++i) {
        In().Scroll(-1);
        driver->RunFrames(1);
        const Vec3 p = Cam().transform().position();
        const Vec2 clamped = touch->ClampCamera(p.x, p.y);
        ASSERT_NEAR(p.x, clamped.x, 1e-4f);
        ASSERT_NEAR(p.y, clamped.y, 1e-4f);
    }
    EXPECT_FLOAT_EQ(Cam().orthographicSize, touch->LockSizeCam.y);
}

TEST_F(SandboxTouchTest, WhilePausedAHeldBodyStaysAndIsReleasedOnLift) {
    Pick("MATERIAL", "WoodenBox");
    TapWorld({2, 1});
    Seconds(2);
    RunOk(R"([{"press": "PauseButton"}])");
    ASSERT_EQ(Time::timeScale(), 0);
    ASSERT_EQ(Ask("materials").size(), 1u);
    GameObject* box = registry->materials.front()->gameObject();
    const Vec2 at = box->transform().position().xy();
    In().BeginTouch(ScreenOf(at));
    driver->RunFrames(2);
    ASSERT_NE(touch->curTarget.Get(), nullptr);
    In().MoveTouch(ScreenOf(at) + Vec2{0, 200});
    driver->RunFrames(10);
    EXPECT_NEAR(box->transform().position().y, at.y, 1e-4f);  // holding while paused moves nothing
    In().EndTouch(ScreenOf(at) + Vec2{0, 200});
    driver->RunFrames(2);
    EXPECT_EQ(touch->curTarget.Get(), nullptr);
    EXPECT_EQ(box->GetComponent<TargetJoint2D>(), nullptr);
}

}  // namespace
}  // namespace bb::scenario
