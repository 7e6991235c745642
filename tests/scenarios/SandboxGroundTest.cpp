// The sandbox maps' ground as a player meets it (menu, map button): hard landings on things lying
// on the ground press nothing through it, and the first view shows the street with a few metres
// above it, the ground line in the lower third of the screen (the first map opens at the close
// zoom step, the next at the wide one).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class SandboxGroundTest : public SandboxScenario, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SandboxScenario::SetUp();
        if (HasFatalFailure()) return;
        if (GetParam() != "MapCity") {
            RunOk(R"([{"press": "Back"}, {"frames": 2}, {"press": ")" + GetParam() + R"("}, {"frames": 2}])");
            DismissSandboxPopups();
            registry = game::BattleManager::Instance();
            touch = game::TouchManager::Instance();
        }
        ASSERT_EQ(SceneName(), GetParam());
        ASSERT_NE(registry, nullptr);
    }
    // The top of the ground at x, cast down onto the ground layer.
    static float GroundAt(float x) {
        RaycastHit2D hit =
            Physics2D::Raycast({x + 0.013f, 30}, {0, -1}, 60, 1 << Physics2D::NameToLayer("Ground"));
        return hit.collider ? hit.point.y : -1e9f;
    }
    // The lowest body of a spawned thing, measured from the ground under it (negative: under it).
    static float LowestAboveGround(GameObject& go) {
        float lowest = 1e9f;
        for (Rigidbody2D* rb : go.GetComponentsInChildren<Rigidbody2D>())
            lowest = std::min(lowest, rb->position().y - GroundAt(rb->position().x));
        return lowest;
    }
    // Where the ground line under the view's centre sits on the screen: 0 at the bottom edge, 1 at
    // the top.
    float GroundHeightOnScreen() {
        const Vec3 at = Cam().transform().position();
        const float size = Cam().orthographicSize;
        return (GroundAt(at.x) - (at.y - size)) / (2 * size);
    }
};

// Small items lying on flat and sloping ground, a figure dropped from high up and a heavy block
// thrown down onto them: nothing ends up under the ground or out of the world.
TEST_P(SandboxGroundTest, HardLandingsOnItemsPressNothingThroughTheGround) {
    struct Landing {
        const char* lying;
        const char* falling;
        float x;
        float speed;  // downward, as it is let go
    } landings[] = {
        {"Knife", "Human", -9, 25},         {"Knife", "ConcreteBlock", -3, 30},
        {"Knife", "ConcreteBlock", 3, 30},  {"ThrowingKnife", "Human", 9, 25},
        {"Knife", "ConcreteBlock", -15, 60}, {"Knife", "Human", 15, 50},
    };
    std::vector<Ref<GameObject>> lying, falling;
    for (const Landing& l : landings) {
        GameObject* go = Spawn(l.lying, {l.x, GroundAt(l.x) + 0.3f});
        ASSERT_TRUE(go) << l.lying;
        lying.push_back(go);
    }
    Seconds(1.5f);
    for (const Landing& l : landings) {
        GameObject* go = Spawn(l.falling, {l.x, GroundAt(l.x) + 4});
        ASSERT_TRUE(go) << l.falling;
        falling.push_back(go);
    }
    driver->RunFrames(1);
    for (size_t i = 0; i < falling.size(); ++i)
        for (Rigidbody2D* rb : falling[i]->GetComponentsInChildren<Rigidbody2D>())
            rb->SetVelocity({0, -landings[i].speed});
    Seconds(3);
    for (size_t i = 0; i < std::size(landings); ++i) {
        SCOPED_TRACE(std::string(landings[i].falling) + " onto a " + landings[i].lying + " at x = " +
                     std::to_string(landings[i].x));
        ASSERT_TRUE(lying[i].Get()) << "the item fell out of the world";
        EXPECT_GT(LowestAboveGround(*lying[i]), -0.15f) << "the item was pressed under the ground";
        ASSERT_TRUE(falling[i].Get()) << "the falling thing went out of the world";
        EXPECT_GT(LowestAboveGround(*falling[i]), -0.15f) << "the falling thing went under the ground";
    }
}

// What a hard landing leaves behind: items pressed halfway under the ground line, across the map.
// The ground under the line pushes them back up instead of letting them drop out of the world.
TEST_P(SandboxGroundTest, ItemsPressedUnderTheGroundLineComeBackUp) {
    const float xs[] = {-12, -8, -4, -1, 2, 6, 10, 14};  // beside the buildings and rocks
    std::vector<Ref<GameObject>> pressed;
    for (float x : xs) {
        GameObject* go = Spawn("Knife", {x, GroundAt(x) - 0.04f});
        ASSERT_TRUE(go);
        pressed.push_back(go);
    }
    Seconds(2);
    for (size_t i = 0; i < pressed.size(); ++i) {
        SCOPED_TRACE("x = " + std::to_string(xs[i]));
        ASSERT_TRUE(pressed[i].Get()) << "it dropped out of the world";
        EXPECT_GT(LowestAboveGround(*pressed[i]), -0.15f) << "left under the ground";
    }
}

TEST_P(SandboxGroundTest, TheFirstViewShowsTheStreetInTheLowerThird) {
    driver->RunFrames(5);
    const float first = GroundHeightOnScreen();
    EXPECT_GT(first, 0.1f) << "the ground sits on the screen's bottom edge";
    EXPECT_LT(first, 1.0f / 3) << "mostly sky";
    // The view is inside the camera's bounds: the touch layer leaves it where it is.
    const Vec3 before = Cam().transform().position();
    const Vec2 clamped = touch->ClampCamera(before.x, before.y);
    EXPECT_NEAR(clamped.x, before.x, 1e-3f);
    EXPECT_NEAR(clamped.y, before.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Maps, SandboxGroundTest, ::testing::Values("MapCity", "MapDesert", "MapSnow"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace bb::scenario
