// The three sandbox maps as a player reaches them (menu, map button): figures dropped anywhere
// along a map land on its ground and stand, nothing thrown at the edges gets out, the ground pieces
// sit on their layers, the registry shows the map's decoration, the backdrops lag the camera by
// their depth, and the camera's bounds reach both walls without showing the void below.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParallaxLayer.h"
#include "game/input/TouchManager.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

constexpr float kWallX = 24;  // inner faces of the walls
constexpr float kSpawnY = 5;  // a tap drops things at this height
// Lower limit shared by the throw, ground-line and camera tests: bodies, collider points and the
// bottom edge of the view must all stay above it.
constexpr float kKillDepth = -20;

// Takes the first two numbers of a JSON array as x and y, which is how the part positions from the
// unit listing are read.
Vec2 PointOf(const Json& p) {
    return {p[0].get<float>(), p[1].get<float>()};
}

class SandboxMapsTest : public WorldScenario, public ::testing::WithParamInterface<std::string> {
protected:
    // A failed ASSERT in the base set-up only leaves that function, so the fatal-failure check is
    // needed to stop here too. City is already open at this point. The other maps are reached by
    // going back and pressing the button that carries the parameter's name, so "MapDesert" is both
    // the button pressed and the scene expected afterwards.
    void SetUp() override {
        WorldScenario::SetUp();
        if (HasFatalFailure()) return;
        DismissSandboxPopups();
        if (GetParam() != "MapCity") {
            RunOk(R"([{"press": "Back"}, {"frames": 2}, {"press": ")" + GetParam() + R"("}, {"frames": 2}])");
            // Read again after the map change, because the pointer fetched for the first map need
            // not be the current instance.
            registry = game::BattleManager::Instance();
        }
        ASSERT_EQ(SceneName(), GetParam());
        ASSERT_NE(registry, nullptr);
    }
    // The top of whatever ground is at x, found by casting down onto the ground layer (a hair off
    // x: Box2D's ray test can slip between two segments exactly at their shared point).
    static float GroundAt(float x) {
        // The ray starts at y = 30 and is 60 long, so it reaches y = -30, below the kill depth.
        // The mask lets only the ground layer answer, not figures or walls. A miss gives -1e9,
        // which makes any "above the ground" check pass, so a test that depends on real ground has
        // to rule that value out first.
        RaycastHit2D hit =
            Physics2D::Raycast({x + 0.013f, 30}, {0, -1}, 60, 1 << Physics2D::NameToLayer("Ground"));
        return hit.collider ? hit.point.y : -1e9f;
    }
    // Takes a fresh listing on each call, so the entry is a snapshot of that moment. An id that is
    // no longer listed gives a JSON null, which the caller tests for.
    Json UnitEntry(const std::string& id) {
        for (const Json& u : Ask("units"))
            if (u["id"] == id) return u;
        return nullptr;
    }
    static Json PartEntry(const Json& unit, const std::string& name) {
        for (const Json& p : unit["parts"])
            if (p["name"] == name) return p;
        return nullptr;
    }
};

TEST_P(SandboxMapsTest, FiguresDroppedAcrossTheMapLandOnItsGroundAndStand) {
    // Evenly spaced by 5.5, with the outermost two 2 units inside the walls.
    const float xs[] = {-22, -16.5f, -11, -5.5f, 0, 5.5f, 11, 16.5f, 22};
    std::vector<std::string> ids;
    for (float x : xs) {
        game::Unit* unit = SpawnUnit("Human", {x, kSpawnY});
        ASSERT_TRUE(unit) << x;
        // Ids are kept instead of pointers, so a figure that disappears during the wait shows up
        // as a missing entry and not as a dangling pointer.
        ids.push_back(unit->id);
    }
    Seconds(5);
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE("x = " + std::to_string(xs[i]));
        Json u = UnitEntry(ids[i]);
        ASSERT_FALSE(u.is_null()) << "gone";
        EXPECT_FALSE(u["dead"].get<bool>());
        EXPECT_GT(u["currentHp"].get<float>(), 0.8f * u["MaxHp"].get<float>()) << "the drop was a fall";
        const float ground = GroundAt(xs[i]);
        // Also rejects the -1e9 of a missed ray, so the height checks below compare with real
        // ground.
        ASSERT_GT(ground, -1) << "no ground under the spawn point";
        Vec2 up = PointOf(PartEntry(u, "BodyUp")["pos"]);
        Vec2 head = PointOf(PartEntry(u, "Head")["pos"]);
        EXPECT_NEAR(up.x, xs[i], 1.0f) << "it slid or walked off";
        // The ground is measured again under the torso, which may have drifted up to 1 unit onto a
        // different height. With ground at 0.5 there, the torso must be between 1.3 and 2.1.
        EXPECT_GT(up.y, GroundAt(up.x) + 0.8f) << "not standing on the ground";
        EXPECT_LT(up.y, GroundAt(up.x) + 1.6f) << "caught above the ground";
        EXPECT_GT(head.y, up.y + 0.25f) << "not upright";
    }
}

TEST_P(SandboxMapsTest, NothingThrownAtTheEdgesGetsOut) {
    struct Throw {
        const char* what;
        Vec2 at, velocity;
    } throws[] = {
        {"WoodenBox", {-20, kSpawnY}, {-40, 0}}, {"WoodenBox", {20, kSpawnY}, {40, 0}},
        {"Human", {-18, kSpawnY}, {-30, 15}},    {"Human", {18, kSpawnY}, {30, 15}},
        {"ConcreteBlock", {-8, 8}, {-35, 25}},   {"ConcreteBlock", {8, 8}, {35, 25}},
    };
    // Ref entries let the later Get() check notice an object destroyed on the way, before anything
    // is dereferenced.
    std::vector<Ref<GameObject>> thrown;
    for (const Throw& t : throws) {
        GameObject* go = Spawn(t.what, t.at);
        ASSERT_TRUE(go) << t.what;
        thrown.push_back(go);
    }
    Seconds(0.2f);
    // Every body of a figure gets the same velocity, so it flies as a whole and is not yanked
    // along by one limb. The indices of thrown and throws must stay in step.
    for (size_t i = 0; i < thrown.size(); ++i)
        for (Rigidbody2D* rb : thrown[i]->GetComponentsInChildren<Rigidbody2D>())
            rb->SetVelocity(throws[i].velocity);
    Seconds(6);
    for (size_t i = 0; i < thrown.size(); ++i) {
        SCOPED_TRACE(std::string(throws[i].what) + " " + std::to_string(i));
        ASSERT_TRUE(thrown[i].Get()) << "removed (fell out of the world)";
        for (Rigidbody2D* rb : thrown[i]->GetComponentsInChildren<Rigidbody2D>()) {
            Vec2 p = rb->position();
            EXPECT_GT(p.x, -kWallX);
            EXPECT_LT(p.x, kWallX);
            EXPECT_GT(p.y, GroundAt(p.x) - 0.3f) << "under the ground";
            // Not redundant: where the ray finds no ground, the check above passes at any height,
            // and this one still catches the fall.
            EXPECT_GT(p.y, kKillDepth);
        }
    }
}

TEST_P(SandboxMapsTest, GroundPiecesSitOnTheGroundLayerAndSidesOnTheWallLayer) {
    const int ground = Physics2D::NameToLayer("Ground"), wall = Physics2D::NameToLayer("Wall");
    GameObject* root = GameObject::Find("Ground");
    ASSERT_TRUE(root);
    int lines = 0;
    for (EdgeCollider2D* e : root->GetComponentsInChildren<EdgeCollider2D>()) {
        ++lines;
        EXPECT_EQ(e->gameObject()->layer, ground) << e->gameObject()->name;
        for (Vec2 p :
             e->points()) {  // every line stays inside the walls, the camera's box and the kill depth
            EXPECT_GE(p.x, -kWallX);
            EXPECT_LE(p.x, kWallX);
            EXPECT_GT(p.y, kKillDepth);
            // Points are relative to their object, so its height is added. The limit is 5 - 1.2 =
            // 3.8: a point at 1 on an object raised by 2 gives 3 and passes.
            EXPECT_LT(p.y + e->transform().position().y, kSpawnY - 1.2f)
                << "a tap would drop figures into it";
        }
    }
    // Without this count, a map with no edge colliders would pass the loop unchecked.
    EXPECT_GE(lines, 1);
    for (BoxCollider2D* b : root->GetComponentsInChildren<BoxCollider2D>())
        EXPECT_EQ(b->gameObject()->layer, wall) << b->gameObject()->name << ": block sides are walls";
}

TEST_P(SandboxMapsTest, TheRegistryShowsTheMapDecorationWithItsSkyColour) {
    ASSERT_EQ(registry->Maps.size(), 1u);
    GameObject* decoration = registry->Maps[0].Get();
    ASSERT_TRUE(decoration);
    EXPECT_EQ(decoration->name, GetParam());
    EXPECT_TRUE(decoration->activeInHierarchy());
    EXPECT_GE(decoration->GetComponentsInChildren<ParallaxLayer>().size(), 3u)
        << "sky and at least two bands";
    // Black is set first so the comparison below can only succeed if selecting the map really
    // writes its sky colour.
    Camera::main()->backgroundColor = Color{0, 0, 0, 1};
    registry->SelecteMap(0);
    ASSERT_EQ(registry->ColorBackgroundCameras.size(), 1u);
    EXPECT_EQ(Camera::main()->backgroundColor, registry->ColorBackgroundCameras[0]);
    EXPECT_TRUE(decoration->activeInHierarchy());
}

TEST_P(SandboxMapsTest, BackdropsLagTheCameraByTheirDepth) {
    GameObject* decoration = registry->Maps[0].Get();
    ASSERT_TRUE(decoration);
    auto layers = decoration->GetComponentsInChildren<ParallaxLayer>();
    ASSERT_FALSE(layers.empty());
    Vec3 cam = Camera::main()->transform().position();
    std::vector<Vec3> before;
    for (ParallaxLayer* l : layers) before.push_back(l->transform().position());
    RunOk(R"([{"camera": {"at": [)" + std::to_string(cam.x + 6) + ", " + std::to_string(cam.y + 3) + "]}}]");
    // The position is read back because the camera may stop short of the requested 6 and 3; the
    // layers are compared with the distance really covered.
    Vec3 moved = Camera::main()->transform().position();
    ASSERT_GT(std::fabs(moved.x - cam.x) + std::fabs(moved.y - cam.y), 1.0f) << "the camera did not pan";
    bool depths[2] = {false, false};  // some layer nearly follows the camera, some nearly stays
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(layers[i]->gameObject()->name);
        Vec3 now = layers[i]->transform().position();
        // A factor of 1 moves with the camera and 0 stays put. If the camera moved 6, a layer with
        // factor 0.8 must have moved 4.8.
        EXPECT_NEAR(now.x - before[i].x, (moved.x - cam.x) * layers[i]->factor.x, 1e-3f);
        EXPECT_NEAR(now.y - before[i].y, (moved.y - cam.y) * layers[i]->factor.y, 1e-3f);
        depths[0] |= layers[i]->factor.x >= 0.7f;
        depths[1] |= layers[i]->factor.x <= 0.5f;
    }
    EXPECT_TRUE(depths[0] && depths[1]) << "the bands should sit at different depths";
}

// Panned as far as the touch layer lets it, at the closest and the widest zoom, the camera reaches
// both walls and never looks below the kill depth.
TEST_P(SandboxMapsTest, TheCameraBoundsReachBothWallsAndStayAboveTheVoid) {
    game::TouchManager* touch = game::TouchManager::Instance();
    ASSERT_TRUE(touch);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    for (float size : {touch->LockSizeCam.x, touch->LockSizeCam.y}) {
        SCOPED_TRACE("size " + std::to_string(size));
        cam->orthographicSize = size;
        // The orthographic size is half the view's height, so size 5 at aspect 2 shows 10 units to
        // either side of the centre.
        const float halfWidth = size * cam->aspect();
        // Asking for x = -1000 yields the leftmost centre allowed. With a half width of 10, that
        // centre must be at -14 or further left for the view's edge to touch the wall at -24.
        EXPECT_LE(touch->ClampCamera(-1000, 5).x - halfWidth, -kWallX) << "the left wall is out of reach";
        EXPECT_GE(touch->ClampCamera(1000, 5).x + halfWidth, kWallX) << "the right wall is out of reach";
        const Vec2 lowest = touch->ClampCamera(0, -1000);
        EXPECT_GT(lowest.y - size, kKillDepth) << "the view reaches below the kill depth";
        EXPECT_LE(lowest.y - size, GroundAt(0)) << "the ground cannot be brought into view";
    }
}

// Runs each test above once per map, with the map's name as the suffix of the test name, so a new
// entry must contain only characters allowed there.
INSTANTIATE_TEST_SUITE_P(Maps, SandboxMapsTest, ::testing::Values("MapCity", "MapDesert", "MapSnow"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace bb::scenario
