// Building blocks from the player's side: the shipped start-up and sandbox, the BUILD button, the
// builder list's icons, taps that place blocks, drags that snap them, the builder popup's buttons,
// and DONE, after which physics decides whether the structure stands.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class BuilderModeTest : public SandboxScenario {
protected:
    // BUILD, after zooming out with the zoom button for room to build in (or at the start's zoom).
    void EnterBuilder(bool zoomOut = true) {
        if (zoomOut) RunOk(R"([{"press": "ZoomButton"}, {"frames": 1}])");
        RunOk(R"([{"press": "BuilderButton"}, {"frames": 2}])");
        ASSERT_TRUE(Sandbox()["builder"].get<bool>());
    }

    void Steps(const Json& steps) { RunOk(steps.dump()); }
    static Json W(float x, float y) { return Json::array({x, y}); }

    // Picks the block in the builder list and taps it into the world; returns the new block's id.
    int Place(const std::string& code, float x, float y) {
        std::set<int> before;
        for (const Json& b : Ask("blocks")) before.insert(b["id"].get<int>());
        Steps({{{"press", "Icon" + code}}, {{"tap", W(x, y)}, {"space", "world"}}, {{"frames", 1}}});
        for (const Json& b : Ask("blocks"))
            if (!before.count(b["id"].get<int>())) return b["id"].get<int>();
        ADD_FAILURE() << "no " << code << " placed at " << x << ", " << y;
        return -1;
    }
    // A finger on the block at `from`, moved to `to` and lifted there.
    void Drag(Json from, Json to, float seconds = 0.2f) {
        Steps({{{"drag", {{"from", from}, {"to", to}, {"seconds", seconds}, {"space", "world"}}}}});
    }
    // A finger put on a block and lifted at once: it snaps where it lies.
    void Touch(float x, float y) { Drag(W(x, y), W(x, y), 0.05f); }
    // Real time for the slide into place while the game stays paused.
    void WaitAlign(float seconds = 0.6f) { Steps({{{"seconds", seconds}}}); }

    Json Block(int id) {
        for (const Json& b : Ask("blocks"))
            if (b["id"].get<int>() == id) return b;
        ADD_FAILURE() << "no block " << id;
        return Json::object();
    }
    Json Groups() { return Ask("groups"); }
    static Json Pos(const Json& block) { return block["position"]; }
    static float X(const Json& p) { return p[0].get<float>(); }
    static float Y(const Json& p) { return p[1].get<float>(); }
    static float Dist(const Json& a, const Json& b) { return std::hypot(X(a) - X(b), Y(a) - Y(b)); }
    // The nearest distance between a point of `a` and a point of `b`.
    static float Gap(const Json& a, const Json& b) {
        float best = 1e9f;
        for (const Json& p : a["points"])
            for (const Json& q : b["points"]) best = std::min(best, Dist(p, q));
        return best;
    }
    float GameTime() { return Ask("time")["time"].get<float>(); }
};

TEST_F(BuilderModeTest, BlocksPlacedWhilePausedStayPutAndABlockDroppedFarFromOthersKeepsNoLines) {
    EnterBuilder();
    const float start = GameTime();
    const int beam = Place("Beam", -3, 4);
    const int plate = Place("Plate", 1.5f, 4);
    Steps({{{"frames", 30}}});
    EXPECT_NEAR(Y(Pos(Block(beam))), 4, 1e-3) << "paused: nothing falls";
    // Dragged near the beam the plate shows its lines; the finger held, they run to the beam's point.
    Steps({{{"drag", {{"from", W(1.5f, 4)}, {"to", W(-0.6f, 4.3f)}, {"seconds", 0.3}, {"space", "world"},
                      {"lift", false}}}}});
    Json held = Block(plate);
    ASSERT_EQ(held["lines"].size(), held["points"].size()) << held.dump();
    const Json target = held["lines"][0][1];
    EXPECT_NEAR(Dist(target, W(-2, 4)), 0, 1e-3) << "line 0 ends on the beam's right end: " << held.dump();
    EXPECT_TRUE(Block(beam)["lines"].empty());
    // Moved on out of reach and lifted there: it stays where it was dropped, its lines gone.
    Steps({{{"lift", W(1.5f, 5.5f)}, {"space", "world"}}});
    WaitAlign();
    held = Block(plate);
    EXPECT_TRUE(held["lines"].empty()) << held.dump();
    EXPECT_NEAR(Dist(Pos(held), W(1.5f, 5.5f)), 0, 1e-3) << held.dump();
    EXPECT_TRUE(held["group"].is_null());
    EXPECT_TRUE(Groups().empty());
    EXPECT_GT(Gap(held, Block(beam)), 2);
    EXPECT_FLOAT_EQ(GameTime(), start) << "builder mode keeps game time stopped";
}

TEST_F(BuilderModeTest, SnappingTwoFreeBlocksMakesOneGroupInHalfASecondOfRealTimeAndAThirdJoinsIt) {
    EnterBuilder();
    const int a = Place("BeamShort", -3, 4);
    const int b = Place("BeamShort", -1.7f, 4.3f);  // its left end 0.42 from a's right end
    const float start = GameTime();
    Touch(-1.7f, 4.3f);
    // Half-way through the slide: moving, not there yet; the game clock has not moved.
    Steps({{{"seconds", 0.25}}});
    Json moving = Block(b);
    EXPECT_TRUE(moving["aligning"].get<bool>()) << moving.dump();
    EXPECT_GT(Gap(moving, Block(a)), 0.05f);
    Steps({{{"seconds", 0.3}}});
    Json snapped = Block(b);
    EXPECT_FALSE(snapped["aligning"].get<bool>());
    EXPECT_NEAR(Gap(snapped, Block(a)), 0, 1e-3) << snapped.dump();
    EXPECT_NEAR(X(Pos(snapped)), -2, 1e-3);
    EXPECT_NEAR(Y(Pos(snapped)), 4, 1e-3);
    EXPECT_FLOAT_EQ(GameTime(), start);
    Json groups = Groups();
    ASSERT_EQ(groups.size(), 1u) << groups.dump();
    EXPECT_EQ(groups[0]["blocks"].size(), 2u);
    EXPECT_EQ(groups[0]["points"].get<int>(), 6);
    EXPECT_EQ(snapped["group"], groups[0]["id"]);
    EXPECT_EQ(Block(a)["group"], groups[0]["id"]);
    EXPECT_EQ(snapped["joint"], "BeamShort");
    EXPECT_EQ(Block(a)["joints"].get<int>(), 1);

    // A third snapped to either joins the same group (the group's cache takes its points).
    const int c = Place("BeamShort", -4.3f, 4.3f);  // its right end 0.42 from a's left end
    Touch(-4.3f, 4.3f);
    WaitAlign();
    groups = Groups();
    ASSERT_EQ(groups.size(), 1u) << groups.dump();
    EXPECT_EQ(groups[0]["blocks"].size(), 3u);
    EXPECT_EQ(groups[0]["points"].get<int>(), 9);
    EXPECT_EQ(Block(c)["group"], groups[0]["id"]);
    EXPECT_NEAR(Gap(Block(c), Block(a)), 0, 1e-3);
    EXPECT_NEAR(X(Pos(Block(c))), -4, 1e-3);
}

TEST_F(BuilderModeTest, DoneWhileABlockStillSlidesJoinsItBeforeTimeRuns) {
    EnterBuilder();
    const int a = Place("BeamShort", -3, 4);
    const int b = Place("BeamShort", -1.7f, 4.3f);
    Touch(-1.7f, 4.3f);
    EXPECT_TRUE(Block(b)["aligning"].get<bool>());
    RunOk(R"([{"press": "BuilderExit"}, {"frames": 1}])");
    const Json joined = Block(b);
    EXPECT_FALSE(joined["aligning"].get<bool>());
    EXPECT_NEAR(Gap(joined, Block(a)), 0, 1e-3) << joined.dump();
    EXPECT_EQ(joined["joint"], "BeamShort");
    // They fall to the road as one.
    Steps({{{"seconds", 2}}});
    EXPECT_LT(Y(Pos(Block(a))), 1);
    EXPECT_LT(Gap(Block(b), Block(a)), 0.05f);
}

TEST_F(BuilderModeTest, AGroupOfThreeDroppedOnAGroupOfFiveMergesIntoTheFiveGroupAndEveryBlockKeepsItsPlace) {
    EnterBuilder();
    // Five short beams end to end along y = 6, from x = -6 to -1.
    std::vector<int> five{Place("BeamShort", -5.5f, 6)};
    for (int i = 1; i < 5; ++i) {
        const float x = -5.5f + i + 0.2f;
        five.push_back(Place("BeamShort", x, 6.2f));
        Touch(x, 6.2f);
        WaitAlign();
    }
    // Three along y = 3.
    std::vector<int> three{Place("BeamShort", -5.5f, 3)};
    for (int i = 1; i < 3; ++i) {
        const float x = -5.5f + i + 0.2f;
        three.push_back(Place("BeamShort", x, 3.2f));
        Touch(x, 3.2f);
        WaitAlign();
    }
    Json groups = Groups();
    ASSERT_EQ(groups.size(), 2u) << groups.dump();
    const Json big = Block(five[0])["group"], small = Block(three[0])["group"];
    ASSERT_NE(big, small);
    for (int id : five) EXPECT_EQ(Block(id)["group"], big);
    for (int id : three) EXPECT_EQ(Block(id)["group"], small);

    // The three-group dragged by its last beam until its left end lies 0.3 right of the five's end.
    Drag(W(-3.5f, 3), W(1.8f, 6), 0.4f);
    WaitAlign(1.1f);  // a group slides onto a group in one second
    groups = Groups();
    ASSERT_EQ(groups.size(), 1u) << groups.dump();
    EXPECT_EQ(groups[0]["id"], big) << "the group of five is kept";
    EXPECT_EQ(groups[0]["blocks"].size(), 8u);
    EXPECT_EQ(groups[0]["points"].get<int>(), 24);
    for (int i = 0; i < 8; ++i) {
        const Json b = Block(i < 5 ? five[i] : three[i - 5]);
        EXPECT_EQ(b["group"], big);
        EXPECT_NEAR(X(Pos(b)), -5.5f + i, 1e-3) << b.dump();
        EXPECT_NEAR(Y(Pos(b)), 6, 1e-3) << b.dump();
    }
    // The seam between the two is held: the first of the three by its joint, or the five's last.
    const Json seamA = Block(five[4]), seamB = Block(three[0]);
    EXPECT_GE(seamA["joints"].get<int>() + seamB["joints"].get<int>(), 2) << seamA.dump() << seamB.dump();
}

TEST_F(BuilderModeTest, ABlockCartWithARocketHoldsTogetherWhenTimeRunsAndDrivesWhenTheRocketFires) {
    // The rocket is a machine: placed from the machine tab before builder mode.
    Steps({{{"select", {{"code", "RocketBooster"}, {"type", "MACHINE"}}}},
           {{"tap", W(2, 4)}, {"space", "world"}}, {{"frames", 2}}});
    EnterBuilder(false);
    const Json blocks = Ask("blocks");
    ASSERT_EQ(blocks.size(), 1u) << blocks.dump();
    const int rocket = blocks[0]["id"].get<int>();
    const int plate = Place("PlateWide", 0, 2);
    const int back = Place("BlockWheel", -1.5f, 0.8f);
    const int front = Place("BlockWheel", 1.5f, 0.8f);
    Drag(W(-1.5f, 0.8f), W(-0.6f, 1.6f));  // the axle near the plate's bottom, a quarter from its back
    WaitAlign();
    Drag(W(1.5f, 0.8f), W(0.6f, 1.6f));
    WaitAlign();
    // The rocket on top, the finger held: its preview lines run to the plate.
    Steps({{{"drag", {{"from", W(2, 4)}, {"to", W(0.1f, 3.5f)}, {"seconds", 0.3}, {"space", "world"},
                      {"lift", false}}}}});
    EXPECT_EQ(Block(rocket)["lines"].size(), 3u) << Block(rocket).dump();
    const auto shots = std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path();
    Steps({{{"screenshot", (shots / "builder_preview_lines.png").string()}}});
    Steps({{{"lift", W(0.1f, 3.5f)}, {"space", "world"}}});
    WaitAlign();
    const Json groups = Groups();
    ASSERT_EQ(groups.size(), 1u) << groups.dump();
    EXPECT_EQ(groups[0]["blocks"].size(), 4u) << groups.dump();
    auto gaps = [&] {
        const Json p = Block(plate);
        return std::vector<float>{Gap(Block(back), p), Gap(Block(front), p), Gap(Block(rocket), p)};
    };
    for (float g : gaps()) EXPECT_NEAR(g, 0, 1e-3);
    EXPECT_NEAR(X(Pos(Block(back))), -0.5f, 1e-3);
    EXPECT_NEAR(X(Pos(Block(front))), 0.5f, 1e-3);
    EXPECT_NEAR(X(Pos(Block(rocket))), 0, 1e-3) << "on the plate's top middle";
    EXPECT_NEAR(Y(Pos(Block(rocket))), 2.4f, 1e-3);

    // DONE: time runs, the cart falls onto the road and stays in one piece, upright.
    RunOk(R"([{"press": "BuilderExit"}, {"frames": 2}])");
    EXPECT_FALSE(Sandbox()["builder"].get<bool>());
    Steps({{{"seconds", 2.5}}});
    const Json landed = Block(plate);
    EXPECT_LT(Y(Pos(landed)), 1.2f) << "it fell: " << landed.dump();
    const float tilt = std::remainder(landed["rotation"].get<float>(), 360.0f);
    EXPECT_NEAR(tilt, 0, 5) << landed.dump();
    for (float g : gaps()) EXPECT_LT(g, 0.05f);

    // The rocket's own popup switches it on: the cart rolls to the right and stays together.
    const float x0 = X(Pos(Block(plate)));
    // The interface hidden (HIDE) for the picture, half-way across the screen.
    Steps({{{"tap", Pos(Block(rocket))}, {"space", "world"}}, {{"frames", 2}}, {{"press", "ActiveButton"}},
           {{"press", "HideButton"}}, {{"seconds", 0.7}}});
    const Json machines = Ask("machines");
    ASSERT_EQ(machines.size(), 1u);
    EXPECT_TRUE(machines[0]["on"].get<bool>()) << machines.dump();
    Steps({{{"screenshot", (shots / "builder_cart_driving.png").string()}}, {{"seconds", 0.8}}});
    EXPECT_GT(X(Pos(Block(plate))), x0 + 1.5f) << Block(plate).dump();
    for (float g : gaps()) EXPECT_LT(g, 0.1f);
}

// Every block of the builder list shows one preview line per snap point while dragged near another
// block, and snaps to it into one group. Clearing the world takes the groups with the blocks.
TEST_F(BuilderModeTest, EveryBlockOfTheBuildsGridDrawsItsLinesAndSnaps) {
    EnterBuilder();
    const std::vector<std::string> blocks{"BeamShort", "Beam",       "BeamLong",   "Plate",
                                          "PlateWide", "BlockWheel", "HingeBlock", "BuildPlatform"};
    const Json sandbox = Sandbox();
    std::vector<std::string> listed;
    for (const Json& icon : sandbox["grids"][0]["icons"]) listed.push_back(icon["code"]);
    for (const std::string& code : blocks) {
        SCOPED_TRACE(code);
        EXPECT_NE(std::find(listed.begin(), listed.end(), code), listed.end()) << "in the BUILDS grid";
        const int block = Place(code, -1, 4);
        const Json first = Block(block)["points"][0];
        const int beam = Place("BeamShort", X(first) + 1.2f, Y(first) + 0.9f);
        Steps({{{"drag", {{"from", W(-1, 4)}, {"to", W(-1, 4.05f)}, {"seconds", 0.1}, {"space", "world"},
                          {"lift", false}}}}});
        const Json held = Block(block);
        EXPECT_FALSE(held["points"].empty());
        EXPECT_EQ(held["lines"].size(), held["points"].size()) << held.dump();
        Steps({{{"lift", W(-1, 4.05f)}, {"space", "world"}}});
        WaitAlign();
        const Json groups = Groups();
        ASSERT_EQ(groups.size(), 1u) << groups.dump();
        EXPECT_EQ(groups[0]["blocks"].size(), 2u);
        EXPECT_NEAR(Gap(Block(block), Block(beam)), 0, 1e-3);
        EXPECT_TRUE(Block(block)["lines"].empty());
        Steps({{{"registry", "ClearCacheObj"}}, {{"frames", 2}}});
        EXPECT_TRUE(Ask("blocks").empty());
        EXPECT_TRUE(Groups().empty());
    }
}

// A hinge block on the end of a platform: the platform stays where it was put, the hinge's base
// holds level on it, and its arm swings down with the beam snapped to it once time runs.
TEST_F(BuilderModeTest, AHingeOnAPlatformSwingsWhileThePlatformStays) {
    EnterBuilder();
    const int platform = Place("BuildPlatform", -3, 4);  // its top right corner at (-1.5, 4.16)
    const int hinge = Place("HingeBlock", -0.9f, 4.3f);  // the base's left end 0.38 from it
    Touch(-0.9f, 4.3f);
    WaitAlign();
    const int beam = Place("BeamShort", 0.2f, 4.4f);  // its left end 0.31 from the arm's end
    Touch(0.2f, 4.4f);
    WaitAlign();
    ASSERT_EQ(Groups().size(), 1u);
    ASSERT_EQ(Groups()[0]["blocks"].size(), 3u);
    const Json before = Block(beam);
    EXPECT_NEAR(X(Pos(Block(hinge))), -1.25f, 1e-3);
    EXPECT_NEAR(Dist(Pos(before), W(0, 4.16f)), 0, 1e-3) << before.dump();
    RunOk(R"([{"press": "BuilderExit"}, {"frames": 2}, {"seconds": 2}])");
    EXPECT_NEAR(Dist(Pos(Block(platform)), W(-3, 4)), 0, 0.01f);
    EXPECT_NEAR(std::remainder(Block(hinge)["rotation"].get<float>(), 360.0f), 0, 3);
    EXPECT_NEAR(Gap(Block(hinge), Block(platform)), 0, 0.05f);
    const Json after = Block(beam);
    EXPECT_LT(Y(Pos(after)), Y(Pos(before)) - 0.3f) << "the arm swung down: " << after.dump();
    EXPECT_LT(Gap(after, Block(hinge)), 0.05f) << "the beam stays on the arm";
}

TEST_F(BuilderModeTest, TheBuilderPopupTurnsNudgesWeighsResizesAndUngroups) {
    EnterBuilder();
    const int a = Place("BeamShort", -3, 4);
    const int b = Place("BeamShort", -1.7f, 4.3f);
    Touch(-1.7f, 4.3f);
    WaitAlign();
    ASSERT_EQ(Groups().size(), 1u);
    auto slider = [&](const std::string& name) {
        for (const Json& e : Ask("ui"))
            if (e["name"] == name) return e["value"];
        ADD_FAILURE() << "no " << name;
        return Json(nullptr);
    };
    // The popup edits the block last touched: b.
    Steps({{{"press", "Rotate45Left"}}, {{"press", "MoveButton"}}, {{"press", "MoveUp"}}, {{"press", "MoveRight"}},
           {{"press", "RotateRight"}}, {{"frames", 1}}});
    Json turned = Block(b);
    EXPECT_NEAR(turned["rotation"].get<float>(), 40, 1e-3) << turned.dump();
    EXPECT_NEAR(X(Pos(turned)), -1.9f, 1e-3);
    EXPECT_NEAR(Y(Pos(turned)), 4.1f, 1e-3);
    // Weight opens at the mass clamped to 1..1000 (a short beam weighs 0.6), size at the scale.
    Steps({{{"press", "WeightButton"}}, {{"frames", 1}}});
    EXPECT_FLOAT_EQ(slider("WeightSlider").get<float>(), 1);
    Steps({{{"press", "WeightSlider"}, {"value", 250}}, {{"frames", 1}}});
    EXPECT_NEAR(Block(b)["mass"].get<float>(), 250, 1e-3);
    Steps({{{"press", "SizeButton"}}, {{"frames", 1}}});
    EXPECT_FLOAT_EQ(slider("SizeSlider").get<float>(), 1);
    Steps({{{"press", "SizeSlider"}, {"value", 2}}, {{"frames", 1}}});
    EXPECT_NEAR(Block(b)["scale"].get<float>(), 2, 1e-3);
    // Ungroup: b leaves the group and its joint goes; the group keeps a alone.
    Steps({{{"press", "UnGroupButton"}}, {{"frames", 2}}});
    const Json free = Block(b);
    EXPECT_TRUE(free["group"].is_null()) << free.dump();
    EXPECT_TRUE(free["joint"].is_null());
    EXPECT_EQ(Block(a)["joints"].get<int>(), 0);
    const Json groups = Groups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]["blocks"], Json::array({"BeamShort"}));
    EXPECT_EQ(groups[0]["points"].get<int>(), 3);
    // Leaving builder mode closes the popup.
    RunOk(R"([{"press": "BuilderExit"}, {"frames": 2}])");
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bb::scenario
