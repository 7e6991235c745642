// The falling-boxes test scene through the driver: boxes fall and come to rest on the ground, the
// pointer drags them through a target joint, and the time scale freezes and slows the world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Png.h"
#include "engine/driver/TestDrag.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "scenarios/ScenarioFixture.h"

namespace bb::scenario {
namespace {

constexpr int kBoxes = 12;
Vec2 PointOf(const Json& p) {
    return {p[0].get<float>(), p[1].get<float>()};
}

std::map<std::string, Vec2> BoxPositions(const Json& physics) {
    std::map<std::string, Vec2> out;
    for (const Json& b : physics["bodies"])
        if (b["type"] == "Dynamic") out[b["name"]] = PointOf(b["position"]);
    return out;
}

class TestBoxesTest : public ScenarioTest {};

TEST_F(TestBoxesTest, BoxesFallAndComeToRestOnTheGround) {
    auto start = BoxPositions(Ask("physics"));
    ASSERT_EQ(start.size(), static_cast<size_t>(kBoxes));
    RunOk(R"([{"frames": 30}])");
    auto falling = BoxPositions(Ask("physics"));
    for (const auto& [name, p] : start) EXPECT_LT(falling[name].y, p.y - 0.1f) << name;

    auto lines = RunOk(R"([{"seconds": 6}, {"query": "physics"}])");
    ASSERT_EQ(lines.size(), 1u);
    const Json& physics = lines[0]["physics"];
    float lowest = 100;
    for (const Json& b : physics["bodies"]) {
        if (b["type"] != "Dynamic") continue;
        SCOPED_TRACE(b["name"].get<std::string>());
        Vec2 p = PointOf(b["position"]);
        EXPECT_GT(p.y, 0.3f);  // no box sank into the ground (its top is y = 0; the smallest box is 0.7)
        EXPECT_LT(std::fabs(p.x), 12.0f);
        EXPECT_LT(PointOf(b["velocity"]).Length(), 0.05f);
        EXPECT_FALSE(b["awake"].get<bool>());  // settled enough for the world to put it to sleep
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, 0.7f);  // the bottom row stands on the ground
    EXPECT_GT(physics["contacts"].get<int>(), kBoxes);
}

TEST_F(TestBoxesTest, PointerDragsABoxThroughATargetJoint) {
    RunOk(R"([{"seconds": 5}])");
    Vec2 box = PointOf(Body("Box1")["position"]);
    Vec2 goal = box + Vec2{2, 4};
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    auto screen = [&](Vec2 w) { return camera->WorldToScreenPoint(Vec3{w, 0}).xy(); };
    Input& input = host->input();
    input.BeginTouch(screen(box));
    driver->RunFrames(1);
    auto* drag = GameObject::Find("Controls")->GetComponent<TestDrag>();
    ASSERT_TRUE(drag->held());
    EXPECT_EQ(drag->held()->gameObject()->name, "Box1");
    for (int i = 1; i <= 30; ++i) {
        input.MoveTouch(screen(Vec2::Lerp(box, goal, i / 30.0f)));
        driver->RunFrames(1);
    }
    driver->RunFrames(60);
    Json held = Body("Box1");
    EXPECT_LT(Vec2::Distance(PointOf(held["position"]), goal), 0.3f);  // hangs at the pointer
    int targetJoints = 0;
    Json joints = Ask("physics")["joints"];
    for (const Json& j : joints) targetJoints += j["kind"] == "TargetJoint2D";
    EXPECT_EQ(targetJoints, 1);

    input.EndTouch(screen(goal));
    driver->RunFrames(120);
    EXPECT_FALSE(drag->held());
    EXPECT_LT(PointOf(Body("Box1")["position"]).y, goal.y - 2);  // let go, it fell
    joints = Ask("physics")["joints"];
    for (const Json& j : joints) EXPECT_NE(j["kind"], "TargetJoint2D");
}

TEST_F(TestBoxesTest, DragStepMovesABoxInWorldSpace) {
    RunOk(R"([{"seconds": 5}])");
    Vec2 box = PointOf(Body("Box4")["position"]);
    Json drag = {
        {"drag",
         {{"from", {box.x, box.y}}, {"to", {box.x - 3, box.y + 3}}, {"seconds", 1}, {"space", "world"}}}};
    RunOk(Json::array({drag}).dump());
    Vec2 moved = PointOf(Body("Box4")["position"]);
    EXPECT_LT(Vec2::Distance(moved, box + Vec2{-3, 3}), 0.6f);
}

TEST_F(TestBoxesTest, TapOutsideTheBoxesGrabsNothing) {
    RunOk(R"([{"seconds": 4}])");
    auto before = BoxPositions(Ask("physics"));
    RunOk(R"([{"tap": [0, 8.5], "space": "world"}, {"frames": 30}])");
    auto after = BoxPositions(Ask("physics"));
    for (const auto& [name, p] : before) EXPECT_LT(Vec2::Distance(after[name], p), 0.01f) << name;
}

TEST_F(TestBoxesTest, TimeScaleZeroFreezesTheWorldAndOneResumesIt) {
    RunOk(R"([{"frames": 20}, {"timescale": 0}])");
    Json frozen = Ask("physics");
    double scaled = Ask("time")["time"];
    RunOk(R"([{"frames": 60}])");
    Json later = Ask("physics");
    EXPECT_EQ(later["steps"], frozen["steps"]);
    EXPECT_EQ(BoxPositions(later), BoxPositions(frozen));
    EXPECT_DOUBLE_EQ(Ask("time")["time"].get<double>(), scaled);
    RunOk(R"([{"timescale": 1}, {"frames": 10}])");
    EXPECT_NE(BoxPositions(Ask("physics")), BoxPositions(frozen));
}

// A body that falls freely from rest for n steps of dt drops g dt^2 n (n + 1) / 2 (Box2D integrates
// velocity, then position).
float FreeFallDrop(long steps) {
    return 9.81f * 0.02f * 0.02f * static_cast<float>(steps * (steps + 1)) / 2;
}

TEST_F(TestBoxesTest, TimeScaleFifthSlowsTheWorldFivefold) {
    // Box12 starts highest, alone in its column, and falls freely for longer than this checks.
    const float top = PointOf(Body("Box12")["position"]).y;
    RunOk(R"([{"timescale": 0.2}, {"seconds": 1}])");
    long slowSteps = Ask("physics")["steps"];
    EXPECT_NEAR(slowSteps, 10, 1);  // 0.2 s of game time in 1 s of frames
    EXPECT_NEAR(top - PointOf(Body("Box12")["position"]).y, FreeFallDrop(slowSteps), 1e-3f);

    // The same game time at full speed takes a fifth of the frames and gives the same fall.
    RunOk(R"([{"timescale": 1}, {"scene": "TestBoxes"}])");
    long atLoad = Ask("physics")["steps"];
    RunOk(R"([{"seconds": 0.2}])");
    long fastSteps = Ask("physics")["steps"].get<long>() - atLoad;
    EXPECT_NEAR(fastSteps, 10, 1);
    EXPECT_NEAR(top - PointOf(Body("Box12")["position"]).y, FreeFallDrop(fastSteps), 1e-3f);
}

TEST_F(TestBoxesTest, KeyboardActionsOfTheTestScene) {
    auto scale = [&] { return Ask("time")["timeScale"].get<float>(); };
    RunOk(R"([{"key": "P"}])");
    EXPECT_EQ(scale(), 0);
    RunOk(R"([{"key": "P"}])");
    EXPECT_EQ(scale(), 1);
    RunOk(R"([{"key": "S"}])");
    EXPECT_FLOAT_EQ(scale(), 0.2f);
    RunOk(R"([{"key": "S"}])");
    EXPECT_EQ(scale(), 1);
    RunOk(R"([{"seconds": 2}, {"key": "C"}])");  // clear: the scene starts over
    EXPECT_GT(PointOf(Body("Box12")["position"]).y, 8.0f);
    EXPECT_FALSE(host->input().quitRequested());
    RunOk(R"([{"key": "Escape"}])");
    EXPECT_TRUE(host->input().quitRequested());
}

TEST_F(TestBoxesTest, ScreenshotShowsSkyGroundAndCrates) {
    std::filesystem::path file = dataDir / "shots" / "testboxes.png";
    RunOk(R"([{"seconds": 5}, {"screenshot": ")" + file.string() + R"("}])");
    auto image = LoadPngFile(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    auto near = [](Image::Rgba p, int r, int g, int b) {
        return std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24;
    };
    EXPECT_TRUE(near(image->GetPixel(10, 10), 0x8e, 0xc5, 0xe8));  // sky
    Image::Rgba earth = image->GetPixel(640, 710);
    EXPECT_GT(earth.r, earth.b + 30);  // brown earth along the bottom
    int wood = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) wood += near(image->GetPixel(x, y), 196, 142, 82);
    EXPECT_GT(wood, 2000);  // the crates are drawn
}

}  // namespace
}  // namespace bb::scenario
