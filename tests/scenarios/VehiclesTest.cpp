// Vehicles from the player's side: picked in the DRIVING tab, spawned by a tap, a figure dropped
// on the seat, the engine switched on in the vehicle popup and the drive button held; the
// helicopter's climb and hover, the saucer's hunt.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/figures/Unit.h"
#include "game/input/HoldButtonExtension.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/PopupAvtivityDriving.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class VehiclesTest : public SandboxScenario {
protected:
    Json Vehicles() { return Ask("vehicles"); }
    Json Vehicle(size_t i = 0) {
        Json all = Vehicles();
        return i < all.size() ? all[i] : Json();
    }
    static Vec2 At(const Json& v, const char* key = "pos") {
        return {v[key][0].get<float>(), v[key][1].get<float>()};
    }

    // Spawns a catalogue entry of the DRIVING tab where the player taps.
    void SpawnVehicle(const std::string& code, Vec2 at) {
        Pick("DRIVING", code);
        TapWorld(at);
    }
    // A tap on the vehicle's body opens its popup.
    void OpenPopup(Vec2 bodyPoint) {
        TapWorld(bodyPoint);
        RunOk(R"([{"frames": 2}])");
    }
    // The interface element's centre on screen, from the ui query.
    Vec2 ScreenCentre(const std::string& name) {
        for (const Json& e : Ask("ui"))
            if (e["name"] == name || e["path"].get<std::string>().ends_with("/" + name + "/Label")) {
                const Json& r = e["rect"];
                return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
            }
        ADD_FAILURE() << "no element " << name;
        return {};
    }
    // Holds a finger on the element for the given seconds, then lifts it.
    void Hold(const std::string& name, float seconds) {
        const Vec2 c = ScreenCentre(name);
        RunOk(Json::array({Json{{"drag", {{"from", {c.x, c.y}}, {"to", {c.x, c.y}}, {"seconds", seconds}}}}})
                  .dump());
    }
    float GroundUnder(float x) {
        const RaycastHit2D hit = Physics2D::Raycast({x, 20}, {0, -1}, 40, (1 << 6) | (1 << 7));
        return hit.collider ? hit.point.y : 0.0f;
    }
};

TEST_F(VehiclesTest, EveryVehicleOfTheDrivingTabSpawnsAtATapAndComesToRestUpright) {
    std::vector<std::string> problems;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info && level != LogLevel::Debug) problems.emplace_back(text);
    });
    RunOk(R"([{"press": "TabDRIVING"}, {"frames": 1}])");
    std::vector<std::string> codes;
    const Json sandbox = Sandbox();
    for (const Json& grid : sandbox["grids"])
        for (const Json& icon : grid["icons"]) codes.push_back(icon["code"]);
    const std::vector<std::string> expected{"Car",  "PickupTruck", "Motorcycle",
                                            "Tank", "Helicopter",  "FlyingSaucer"};
    ASSERT_EQ(codes, expected);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        RunOk(R"([{"registry": "ClearCacheObj"}, {"frames": 1}])");
        SpawnVehicle(code, {0, 2});
        Seconds(3);
        const Json all = Vehicles();
        ASSERT_EQ(all.size(), 1u);
        const Json& v = all[0];
        EXPECT_EQ(v["codeName"], code);
        EXPECT_FALSE(v["engineOn"]);
        EXPECT_NEAR(v["rotation"].get<float>(), 0, 4) << "stands on its wheels or skids";
        EXPECT_LT(At(v, "velocity").Length(), 0.1f) << "at rest";
        const float ground = GroundUnder(At(v).x);
        EXPECT_GT(At(v).y, ground) << "above the road";
        EXPECT_LT(At(v).y - ground, 1.6f) << "on the road";
    }
    SetLogSink(previous);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VehiclesTest, ACarTakesADroppedDriverDrivesWhileTheButtonIsHeldAndStopsAfterRelease) {
    SpawnVehicle("Car", {0, 1.5f});
    Seconds(1.5f);
    ASSERT_EQ(Vehicles().size(), 1u);
    Json car = Vehicle();
    EXPECT_EQ(car["codeName"], "Car");
    EXPECT_FALSE(car["engineOn"]);
    const float seatX = car["seats"][0][0].get<float>();

    // The driver falls from the figures' drop height onto the seat and is fixed there.
    Pick("UNIT", "Human");
    TapWorld({seatX, 3});
    Seconds(2.5f);
    car = Vehicle();
    ASSERT_EQ(car["seated"].size(), 1u);
    const Json units = Ask("units");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(car["seated"][0], units[0]["id"]);
    const Vec2 torso = At(units[0]);
    const Vec2 seatNow{car["seats"][0][0].get<float>(), car["seats"][0][1].get<float>()};
    EXPECT_LT(Vec2::Distance(torso, seatNow), 0.15f) << "the torso sits on the seat";

    // Engine on from the popup, then the drive button held.
    const Vec2 start = At(car);
    OpenPopup(start + Vec2{1.2f, -0.1f});
    ASSERT_NE(game::PopupAvtivityDriving::Instance(), nullptr);
    EXPECT_TRUE(Vehicle()["popup"]);
    RunOk(R"([{"press": "Engine"}, {"frames": 1}])");
    EXPECT_TRUE(Vehicle()["engineOn"]);
    Hold("DriveRight", 2);
    car = Vehicle();
    EXPECT_TRUE(car["moving"]);
    for (const Json& m : car["motors"]) {
        EXPECT_TRUE(m["on"]);
        EXPECT_LT(m["speed"].get<float>(), -300) << "rolls to the right at the speed the hold reached";
    }
    EXPECT_GT(car["velocity"][0].get<float>(), 1.5f);
    EXPECT_GT(At(car).x, start.x + 1);

    // After release the input eases back to zero, the motors let go and the car rolls to a stop.
    Seconds(6);
    car = Vehicle();
    EXPECT_FALSE(car["moving"]);
    for (const Json& m : car["motors"]) EXPECT_FALSE(m["on"]);
    EXPECT_LT(std::abs(car["velocity"][0].get<float>()), 0.3f);
    ASSERT_EQ(car["seated"].size(), 1u) << "the driver stays in";
}

TEST_F(VehiclesTest, DeletingTheTouchedVehicleOrUndoingItsSpawnRemovesItAndClosesItsPopup) {
    SpawnVehicle("Motorcycle", {-3.2f, 1.5f});
    SpawnVehicle("Tank", {1, 1.5f});
    Seconds(1.5f);
    ASSERT_EQ(Vehicles().size(), 2u);
    OpenPopup(At(Vehicle(0)) + Vec2{0.1f, 0});
    ASSERT_NE(game::PopupAvtivityDriving::Instance(), nullptr);
    EXPECT_EQ(Vehicle(0)["popup"], true);
    registry->ClearCacheSelected();  // the touched body's vehicle, as the delete button does
    RunOk(R"([{"frames": 1}])");
    Json left = Vehicles();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["codeName"], "Tank");
    EXPECT_EQ(game::PopupAvtivityDriving::Instance(), nullptr);
    RunOk(R"([{"registry": "ClearLatestCache"}, {"frames": 1}])");
    EXPECT_TRUE(Vehicles().empty());
}

TEST_F(VehiclesTest, AVehicleWithoutActionsShowsThePopupWithoutItsDriveButtons) {
    SpawnVehicle("Car", {0, 1.5f});
    Seconds(1.5f);
    auto* activity = registry->Drivings().front()->GetComponent<game::ActivityDriving>();
    ASSERT_NE(activity, nullptr);
    activity->IsActiveAvlid = false;
    OpenPopup(At(Vehicle()) + Vec2{1.2f, -0.1f});
    game::PopupAvtivityDriving* popup = game::PopupAvtivityDriving::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Header->text, "Car");
    ASSERT_FALSE(popup->ActionGroup.empty());
    for (const Ref<GameObject>& button : popup->ActionGroup) EXPECT_FALSE(button->activeSelf()) << button->name;
    RunOk(R"([{"press": "Engine"}, {"frames": 1}])");
    EXPECT_TRUE(Vehicle()["engineOn"]) << "the engine button stays";
}

TEST_F(VehiclesTest, AHelicopterClimbsToItsHoverHeightAndHoldsThere) {
    SpawnVehicle("Helicopter", {0, 1.5f});
    Seconds(1.5f);
    Json heli = Vehicle();
    ASSERT_EQ(heli["codeName"], "Helicopter");
    const float ground = GroundUnder(0);
    const Vec2 landed = At(heli);
    EXPECT_LT(landed.y - ground, 1.5f) << "it stands on its skids with the engine off";
    OpenPopup(landed + Vec2{0.5f, 0});
    RunOk(R"([{"press": "Engine"}, {"frames": 1}])");
    ASSERT_TRUE(Vehicle()["engineOn"]);
    Seconds(6);
    const Vec2 up = At(Vehicle());
    // Lift stops once the ground is out of its probe's reach (5 units); the hold keeps it there.
    EXPECT_GT(up.y - ground, 4.8f);
    EXPECT_LT(up.y - ground, 7.0f);
    Seconds(3);
    heli = Vehicle();
    EXPECT_NEAR(At(heli).y, up.y, 0.6f);
    EXPECT_LT(At(heli, "velocity").Length(), 0.6f);
    EXPECT_NEAR(heli["rotation"].get<float>(), 0, 3) << "kept level";

    // Engine off: it drops back to the ground.
    RunOk(R"([{"press": "Engine"}, {"frames": 1}])");
    Seconds(3);
    EXPECT_LT(At(Vehicle()).y - ground, 1.5f);
}

TEST_F(VehiclesTest, TheSaucerHuntsTheNearestFigureAndHoldsItInItsBeam) {
    Pick("UNIT", "Human");
    TapWorld({-3.5f, 3});
    TapWorld({3.5f, 3});
    Seconds(2);
    const Json units = Ask("units");
    ASSERT_EQ(units.size(), 2u);
    const std::string nearId = units[1]["id"];
    const Vec2 prey = At(units[1]);
    SpawnVehicle("FlyingSaucer", {0.3f, 2});
    Seconds(1.5f);
    const Vec2 saucer = At(Vehicle());
    OpenPopup(saucer + Vec2{0.3f, 0.3f});  // the dome
    RunOk(R"([{"press": "Engine"}, {"frames": 1}])");
    Seconds(5);
    Json ufo = Vehicle();
    EXPECT_NEAR(At(ufo).x, prey.x, 1.0f) << "over the nearer figure";
    EXPECT_GT(ufo["caught"].get<int>(), 0);
    Seconds(3);
    for (const Json& u : Ask("units")) {
        if (u["id"] == nearId)
            EXPECT_GT(At(u).y, prey.y + 0.5f) << "the beam lifts its catch";
        else
            EXPECT_LT(std::abs(At(u).y - At(units[0]).y), 0.3f) << "the other figure stays on the ground";
    }
}

}  // namespace
}  // namespace bb::scenario
