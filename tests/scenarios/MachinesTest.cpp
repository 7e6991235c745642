// Ropes, rods and machines from the player's side: the shipped start-up, the sandbox's rope and
// machine tools, the machine popup's buttons.
#include <cmath>

#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

// Plays the sandbox as a player would and checks how ropes, rods and machines respond. A test
// sends JSON steps (spawn, select, drag, tap, press), lets time pass in seconds or frames, then
// asks the running game for its state. Answers are snapshots: one saved before a step serves as
// the baseline, and newer state has to be asked for again. Bodies get time to settle before their
// positions serve as stroke or tap points, and the popup's name is asserted before its buttons are
// pressed.
class MachinesTest : public SandboxScenario {
protected:
    Json Machines() { return Ask("machines"); }
    Json Ropes() { return Ask("ropes"); }
    // A braced list becomes an object when its entries are all pairs led by a string, otherwise an
    // array. That is why each step has its own pair of braces inside the list's.
    void Steps(const Json& steps) { RunOk(steps.dump()); }
    // Searches the first unit only and returns the first part whose name contains the text, so a
    // figure must already be spawned and the text should be specific. A miss is recorded as a
    // failure but does not stop the test; the caller goes on with an empty object.
    Json Part(const std::string& name) {
        // The loop below runs over an element inside this answer, so the answer needs a name to
        // stay alive until the loop ends.
        const Json units = Ask("units");
        for (const Json& p : units[0]["parts"])
            if (p["name"].get<std::string>().find(name) != std::string::npos) return p;
        ADD_FAILURE() << "no part " << name << " in " << Ask("units").dump().substr(0, 300);
        return Json::object();
    }
    static Json Pos(const Json& entry, const char* key) { return entry[key]; }
    // Holds a finger on the interface element for the given seconds, then lifts it.
    void Hold(const std::string& name, float seconds) {
        // An element matches by its own name or by being the parent of a "Label" at the end of the
        // path; the first match is used.
        for (const Json& e : Ask("ui"))
            if (e["name"] == name || e["path"].get<std::string>().ends_with("/" + name + "/Label")) {
                const Json& r = e["rect"];
                // The rect is x, y, width, height, so the centre is the corner plus half the size:
                // 100 wide at x 40 gives 90.
                const float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
                // A drag with equal ends is a finger resting in place. Without "space": "world"
                // the point is not taken as a world position, unlike the strokes on bodies.
                Steps(Json::array({Json{{"drag", {{"from", {x, y}}, {"to", {x, y}}, {"seconds", seconds}}}}}));
                return;
            }
        ADD_FAILURE() << "no element " << name;
    }
    // Plays so far of clips whose path holds `clip`.
    int Plays(const std::string& clip) {
        int n = 0;
        const Json audio = Ask("audio");
        // The comparison adds 1 or 0. The count covers earlier plays too, so a caller wanting the
        // new ones subtracts a count taken beforehand.
        for (const Json& p : audio["plays"]) n += p["clip"].get<std::string>().find(clip) != std::string::npos;
        return n;
    }
    static float Dist(const Json& a, const Json& b) {
        return std::hypot(a[0].get<float>() - b[0].get<float>(), a[1].get<float>() - b[1].get<float>());
    }
};

TEST_F(MachinesTest, RopeFromCrateToHandFollowsTheNodeRuleAndGoesWithTheCrate) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {2, 1.2}}}}},
           {{"spawn", {{"template", "WoodenBox"}, {"at", {-1, 0.6}}}}},
           {{"seconds", 1.5}},
           {{"select", {{"code", "Rope"}, {"type", "ROPE"}}}}});
    // Both ends are read after the bodies have settled and before the stroke, which needs their
    // real positions; the same two points give the distance for the rule.
    const Json crate = Ask("materials")[0]["pos"];
    const Json hand = Part("ArmDownR")["pos"];
    Steps({{{"drag", {{"from", crate}, {"to", hand}, {"seconds", 0.3}, {"space", "world"}}}}});
    Json ropes = Ropes();
    ASSERT_EQ(ropes.size(), 1u) << ropes.dump();
    // The rule on the bodies' distance when the rope was made: n = round(d / 0.2), n - 2 nodes.
    const int created = ropes[0]["created"].get<int>();
    const float d = Dist(crate, hand);
    // For bodies 3 units apart, 3 / 0.2 = 15, so 13 nodes are created, "nodes" reads 15 and
    // "linePoints" 14. The distance was measured before the 0.3 s stroke and the bodies may shift
    // meanwhile, hence the tolerance of one.
    EXPECT_NEAR(created, std::nearbyint(d / 0.2f) - 2, 1) << ropes.dump();
    EXPECT_EQ(ropes[0]["nodes"].get<int>(), created + 2);
    EXPECT_EQ(ropes[0]["linePoints"].get<int>(), created + 1);
    EXPECT_EQ(ropes[0]["kind"], "chain");
    // The crate goes through the player's delete: the rope goes with it.
    Steps({{{"registry", "ClearCacheSelected"}, {"object", "WoodenBox0"}}, {{"frames", 2}}});
    EXPECT_TRUE(Ropes().empty()) << Ropes().dump();
    // The figure at the other end must survive the crate's deletion.
    EXPECT_EQ(Units(), 1);
}

TEST_F(MachinesTest, RodBetweenAWallAndAnArmGoesWhenTheArmIsSevered) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {1.2, 1.2}}}}},
           {{"spawn", {{"template", "BrickBlock"}, {"at", {-0.4, 0.6}}}}},
           {{"seconds", 1.5}},
           {{"select", {{"code", "Rod"}, {"type", "ROPE"}}}}});
    const Json wall = Ask("materials")[0]["pos"];
    // The stroke ends on the forearm, halfway from the elbow to the hand, as a player's finger does.
    const Json elbow = Part("ArmDownR")["pos"], hand = Part("HandR")["pos"];
    // The midpoint is taken per axis: an elbow at (1.0, 1.0) and a hand at (1.4, 0.6) give (1.2,
    // 0.8).
    const Json arm = Json::array({(elbow[0].get<float>() + hand[0].get<float>()) / 2,
                                  (elbow[1].get<float>() + hand[1].get<float>()) / 2});
    Steps({{{"drag", {{"from", wall}, {"to", arm}, {"seconds", 0.3}, {"space", "world"}}}}, {{"frames", 3}}});
    Json ropes = Ropes();
    ASSERT_EQ(ropes.size(), 1u);
    EXPECT_EQ(ropes[0]["kind"], "rod");
    EXPECT_EQ(ropes[0]["connected"], 2) << ropes.dump();
    // The comparison depends on order: the arm is listed first although the stroke began on the
    // wall.
    EXPECT_EQ(ropes[0]["ends"], Json::array({"ArmDownR", "BrickBlock0"})) << "each end holds what it was laid on";
    Steps({{{"seconds", 0.5}}});
    ASSERT_EQ(Ropes().size(), 1u) << "the rod holds while the arm does";
    // A break force of 0 lets the joint give way under the slightest load, which severs the
    // forearm without a weapon. The check just before shows the rod was still there, so its loss
    // is due to this step.
    Steps({{{"set", {{"unit", 0}, {"part", "ArmDownR"}, {"component", "HingeJoint2D"}, {"field", "breakForce"}, {"value", 0}}}},
           {{"seconds", 0.3}}});
    EXPECT_TRUE(Part("ArmDownR")["broken"].get<bool>());
    EXPECT_TRUE(Ropes().empty()) << Ropes().dump();
}

TEST_F(MachinesTest, TeslaCoilStrikesTheNearestFigureEveryPointEightSeconds) {
    // With the coil tapped in at x = -1, the figures stand about 2.5 and 7 units away, so the
    // first is clearly the nearest.
    Steps({{{"spawn", {{"template", "Human"}, {"at", {1.5, 1.2}}}}},
           {{"spawn", {{"template", "Human"}, {"at", {6, 1.2}}}}},
           {{"select", {{"code", "TeslaCoil"}, {"type", "MACHINE"}}}}});
    TapWorld({-1, 1.5});
    Steps({{{"seconds", 1}}});
    ASSERT_EQ(Machines().size(), 1u);
    // A tap on the coil opens its popup; the popup switches it on.
    TapWorld(Machines()[0]["position"].get<std::vector<float>>() == std::vector<float>{} ? Vec2{} : Vec2{-1, 1.0f});
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupActivityMachine"});
    // Health and sound counts are taken while the coil is still off, so the differences below come
    // from its strikes.
    const float near0 = Ask("units")[0]["currentHp"].get<float>();
    const float far0 = Ask("units")[1]["currentHp"].get<float>();
    const int zaps0 = Plays("TeslaZap");
    // 4.05 s lies just past the fifth arc at 4.0 s but before that arc lands at 4.3 s. The fourth
    // landed at 3.5 s, so five strikes and four landings are expected; changing this wait changes
    // both counts.
    Steps({{{"press", "ActiveButton"}}, {{"seconds", 4.05}}});
    const Json m = Machines()[0];
    EXPECT_TRUE(m["on"].get<bool>());
    EXPECT_EQ(m["strikes"].get<int>(), 5) << m.dump();  // at 0.8, 1.6, 2.4, 3.2 and 4.0 s
    EXPECT_EQ(Plays("TeslaZap") - zaps0, 5) << "every arc crackles";
    EXPECT_EQ(m["landed"].get<int>(), 4) << m.dump();   // each 0.3 s after its arc
    EXPECT_LT(Ask("units")[0]["currentHp"].get<float>(), near0);
    // Exact equality is intended: the farther figure must lose no health at all.
    EXPECT_EQ(Ask("units")[1]["currentHp"].get<float>(), far0);
    bool burning = false;
    const Json units = Ask("units");
    // One burning part is enough; the flag stays true once a part has set it.
    for (const Json& p : units[0]["parts"]) burning = burning || p["burning"].get<bool>();
    EXPECT_TRUE(burning);
}

TEST_F(MachinesTest, MachineSwitchedTwiceFromItsPopupIsOffAgain) {
    Steps({{{"select", {{"code", "Lamp"}, {"type", "MACHINE"}}}}});
    TapWorld({0, 1.5});
    Steps({{{"seconds", 1}}});
    ASSERT_EQ(Machines().size(), 1u);
    // The starting state fixes what follows: from lit, the three presses give off, on, off.
    ASSERT_TRUE(Machines()[0]["on"].get<bool>()) << "a lamp starts lit";
    // The lamp was dropped from 1.5 and has settled since, so the tap uses its present height.
    TapWorld({0, Machines()[0]["position"][1].get<float>()});
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupActivityMachine"});
    Steps({{{"press", "ActiveButton"}}, {{"frames", 1}}});
    EXPECT_FALSE(Machines()[0]["on"].get<bool>());
    Steps({{{"press", "ActiveButton"}}, {{"frames", 1}}});
    EXPECT_TRUE(Machines()[0]["on"].get<bool>());
    Steps({{{"press", "ActiveButton"}}, {{"frames", 1}}});
    EXPECT_FALSE(Machines()[0]["on"].get<bool>());
}

TEST_F(MachinesTest, TurretNeverAimsBelowItsMinimumAngle) {
    Steps({{{"spawn", {{"template", "Turret"}, {"at", {-3, 3.5}}, {"type", "OBJECT"}}}},
           {{"spawn", {{"template", "Human"}, {"at", {3, 1.2}}}}},
           {{"seconds", 1}}});
    // Frozen on a high perch: the figure lies below the turret's reach.
    const Json t = Machines()[0];
    ASSERT_EQ(t["codeName"], "Turret");
    RunOk(R"([{"registry": "ClearLatestCache"}])");  // nothing to undo but the figure: keep the turret
    Steps({{{"spawn", {{"template", "Human"}, {"at", {3, 1.2}}}}}, {{"frames", 1}}});
    double lowest = 1e9;
    // Takes 30 samples two frames apart, keeping the lowest angle, so a brief dip during the
    // aiming counts as well as the final pose.
    for (int i = 0; i < 30; ++i) {
        Steps({{{"frames", 2}}});
        const Json m = Machines()[0];
        // The angle may be absent from the answer, and a const Json must not be subscripted with a
        // missing key, so the check comes first.
        if (m.contains("gunAngle")) lowest = std::min(lowest, m["gunAngle"].get<double>());
    }
    // The limit is -5; the extra 0.001 absorbs rounding in the reported angle.
    EXPECT_GE(lowest, -5.001);
}

// Not passing yet: the field sees no item inside it (its trigger reports nothing).
TEST_F(MachinesTest, ItemInTheOverclockingFieldFiresAtItsHoldRate) {
    Steps({{{"spawn", {{"template", "OverclockField"}, {"at", {0, 1.2}}, {"type", "OBJECT"}}}},
           {{"seconds", 0.5}},
           {{"spawn", {{"template", "Glock"}, {"at", {0, 1.8}}}}},
           {{"seconds", 1}}});
    int shots = 0;
    for (int i = 0; i < 60; ++i) {
        Steps({{{"frames", 1}}});
        shots += static_cast<int>(Ask("projectiles").size() > 0);
    }
    EXPECT_GT(shots, 0) << "a free gun inside the field keeps firing";
    // The field stands on its floor plate where it was put; it does not sink through the street.
    for (const Json& m : Ask("machines")) {
        if (m["codeName"] != "OverclockField") continue;
        EXPECT_GT(m["position"][1].get<float>(), 0.5f);
    }
}

TEST_F(MachinesTest, AFigureDroppedOnTheTeslaMechTakesItsSeatAndIsNeverItsTarget) {
    Pick("MACHINE", "TeslaMech");
    TapWorld({0, 1.5});
    Steps({{{"seconds", 1}}});
    ASSERT_EQ(Machines().size(), 1u);
    // The mech may shift while settling, so the figure is dropped above where it really stands.
    const float x = Machines()[0]["position"][0].get<float>();
    Pick("UNIT", "Human");
    TapWorld({x, 3.5});
    Steps({{{"seconds", 2.5}}});
    // This copy predates the second figure, so its entry 0 is the driver, and the same id is used
    // to check the seat again at the end.
    const Json units = Ask("units");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(Machines()[0]["seated"], units[0]["id"]) << Machines().dump();
    // Another figure on the mech's left: switched on, the mech turns to it, not to its driver.
    Steps({{{"spawn", {{"template", "Human"}, {"at", {x - 4, 1.2}}}}}, {{"seconds", 1}}});
    TapWorld({x + 0.4f, Machines()[0]["position"][1].get<float>() - 0.3f});
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupActivityMachine"});
    Steps({{{"press", "ActiveButton"}}, {{"frames", 2}}});
    const Json mech = Machines()[0];
    EXPECT_TRUE(mech["on"].get<bool>());
    // The second figure stands 4 units to the left, so -1 means facing left. The driver sits at
    // the mech's own position.
    EXPECT_EQ(mech["facing"], -1) << mech.dump();
    EXPECT_EQ(mech["seated"], units[0]["id"]) << "the driver stays in";
}

TEST_F(MachinesTest, TheOverclockingFieldStartsAVehicleInsideIt) {
    Steps({{{"spawn", {{"template", "OverclockField"}, {"at", {0, 1.2}}, {"type", "OBJECT"}}}}, {{"seconds", 0.5}}});
    Pick("DRIVING", "Car");
    TapWorld({0.5f, 1.5f});
    Steps({{{"seconds", 1.5}}});
    const Json vehicles = Ask("vehicles");
    ASSERT_EQ(vehicles.size(), 1u);
    // No step here presses an engine button, so a running engine has to come from the field.
    EXPECT_TRUE(vehicles[0]["engineOn"].get<bool>()) << vehicles.dump();
}

TEST_F(MachinesTest, TheVolleyLauncherCartDrivesFromItsPopupAndAVolleyStopsIt) {
    Pick("MACHINE", "Hwacha");
    TapWorld({0, 1.5});
    Steps({{{"seconds", 1.5}}});
    ASSERT_EQ(Machines().size(), 1u);
    const Json start = Machines()[0];
    EXPECT_FALSE(start["engineOn"].get<bool>());
    TapWorld({start["position"][0].get<float>(), start["position"][1].get<float>() + 0.1f});
    // The cart opens the driving popup, not the on/off one that the coil, the lamp and the mech
    // show.
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupAvtivityDriving"});
    Steps({{{"press", "Engine"}}, {{"frames", 1}}});
    // The engine must be seen running here, or finding it off after the volley would prove
    // nothing.
    EXPECT_TRUE(Machines()[0]["engineOn"].get<bool>());
    Hold("DriveRight", 2);
    // Measured against the position saved before the engine started, so the sign counts too:
    // rolling left would give a negative distance and fail.
    const float driven = Machines()[0]["position"][0].get<float>() - start["position"][0].get<float>();
    EXPECT_GT(driven, 1.0f) << "the cart rolls on its wheels";
    // The popup's action button starts a volley, which switches the drive off.
    Steps({{{"press", "Fire"}}, {{"seconds", 2}}});
    const Json cart = Machines()[0];
    EXPECT_FALSE(cart["engineOn"].get<bool>());
    EXPECT_GT(cart["volleyShots"].get<int>(), 0) << cart.dump();
}

}  // namespace
}  // namespace bb::scenario
