// Car mode as a player reaches it: the main menu's car-mode button opens the chooser, a car
// button starts the run in "GameStartCarMode", and the gas and brake pedals are held with a finger.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/carmode/CameraController.h"
#include "game/carmode/CarController.h"
#include "game/carmode/CarModeManager.h"
#include "game/carmode/ImpactBehavior.h"
#include "game/carmode/PlayerController.h"
#include "game/startup/GameTypes.h"
#include "game/ui/PopupCarMode.h"
#include "scenarios/ShellScenario.h"

namespace bb::scenario {
namespace {

// Shared steps for the car-mode tests. Input goes through scripted JSON steps, while state is read
// either from the JSON answers or straight from the live manager and controller. Manager() and
// Controller() look the objects up on each call, because a replay or a scene load can replace
// them; a reference kept by a test is good only for the run it was taken in.
class CarModeTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // ReachMenu would go on with a game that never started.
        if (HasFatalFailure()) return;
        ReachMenu();
    }

    Json Car() { return Ask("carmode"); }
    // Dereferences the instance without a check, so a run must be loaded first. Drive asserts
    // that; tests that load the scene another way make the same check themselves.
    game::CarModeManager& Manager() { return *game::CarModeManager::Instance(); }
    game::CarController& Controller() { return *Manager().carController.Get(); }
    KeyValueStore& Store() { return Prefs::Store(); }

    // Main menu -> chooser -> the car: the run starts.
    void Drive(const std::string& carButton) {
        // The button name is pasted into the JSON text as it is, so it has to be a plain name
        // without quotes or backslashes.
        RunOk(R"([{"press": "CarMode"}, {"frames": 2}, {"press": ")" + carButton + R"("}, {"frames": 3}])");
        ASSERT_NE(game::CarModeManager::Instance(), nullptr) << err.str();
        ASSERT_NE(Manager().carController.Get(), nullptr);
    }
    // Runs single frames until `done` holds; the frames it took, or -1 after `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        // Counting starts at 1 and the frame runs before the check, so a condition that already
        // holds still costs one frame and returns 1. Zero is never returned, which is why callers
        // test for a result above 0.
        for (int i = 1; i <= limit; ++i) {
            driver->RunFrames(1);
            if (done()) return i;
        }
        return -1;
    }
    bool ResultShown() {
        GameObject* result = Manager().gameOverUI.Get();
        // The object may exist while hidden, so being present is not enough: it and its parents
        // must be active.
        return result && result->activeInHierarchy();
    }
    int Plays(const std::string& clip) {
        int n = 0;
        // The answer is kept in a local because the loop walks a reference into it; looping over a
        // member of the temporary would leave that reference dangling.
        const Json audio = Ask("audio");
        // The comparison adds 1 for a matching clip and 0 otherwise, so repeated plays of one clip
        // are counted separately.
        for (const Json& p : audio["plays"]) n += p["clip"] == clip;
        return n;
    }
    // An object below a shown one, active or not.
    static GameObject* Under(const std::string& shown, const std::string& path) {
        GameObject* root = GameObject::Find(shown);
        // The search by path starts from the root's transform, which is how a child that is still
        // switched off, such as an obstacle's pieces, can be reached. A missing root or child
        // gives null.
        Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // The chooser's lock over a stage or car button is showing.
    static bool Locked(const std::string& button) {
        game::PopupCarMode* popup = game::PopupCarMode::instance.Get();
        Transform* t = popup ? popup->transform().Find("Panel/" + button + "/Lock") : nullptr;
        // Also false when the popup is closed or the path is wrong, so a test expecting no lock
        // should show elsewhere that the chooser is open.
        return t && t->gameObject()->activeInHierarchy();
    }
    // The whole run: wait for its result screen.
    void WaitForResult() {
        // Up to 3600 frames, a minute of play at 60 frames a second. A timeout gives -1 and fails
        // here.
        ASSERT_GT(FramesUntil([&] { return ResultShown(); }, 60 * 60), 0);
    }
};

TEST_F(CarModeTest, TheChooserShowsTheBestDistanceAndAChosenCarStartsTheRunOnTheStoredStage) {
    RunOk(R"([{"press": "CarMode"}, {"frames": 2}])");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"PopupMenu", "PopupCarMode"}));
    EXPECT_EQ(Element("BestDistance")["text"], "BestDistance: 0m");
    EXPECT_EQ(Store().GetInt("Money"), 5000);  // a first visit's car-mode coins
    RunOk(R"([{"press": "CarJeep"}, {"frames": 3}])");
    EXPECT_EQ(SceneName(), "GameStartCarMode");
    EXPECT_EQ(Screen()["current"], "CarMode");
    EXPECT_TRUE(PopupNames().empty());  // the menu and the chooser are closed
    EXPECT_EQ(Store().GetString("Vehicle"), "Jeep");
    Json car = Car();
    EXPECT_EQ(car["state"], "driving");
    EXPECT_EQ(car["stage"], "Country");
    EXPECT_EQ(car["money"], 5000);
    EXPECT_EQ(car["texts"]["money"], "5000");
    EXPECT_EQ(car["texts"]["distance"], "0m");
    Color bg = Camera::main()->backgroundColor;
    // The expected channels are 237/255 for red and 165/255 for blue.
    EXPECT_NEAR(bg.r, 0.9294118f, 1e-4);
    EXPECT_NEAR(bg.b, 0.6470588f, 1e-4);
    // The car started three metres right of the view's left edge; the camera keeps its offset
    // from the car, shifted by the bonus.
    auto* follow = Camera::main()->gameObject()->GetComponent<game::CameraController>();
    ASSERT_NE(follow, nullptr);
    // The camera already carries the bonus shift when it is read, so the shift is taken off again
    // to get the left edge that the start position was measured from.
    const float left = Camera::main()->ViewportToWorldPoint(Vec3{0, 0.5f, 0}).x - follow->BonusOffset.x;
    EXPECT_NEAR(car["start"][0].get<float>(), left + 3, 0.05);
    // The car has to be moving for the follow check to mean anything: at rest, a camera that never
    // moved would pass as well.
    RunOk(R"([{"hold": "GasButton"}, {"seconds": 2}])");
    const Vec3 camera = Camera::main()->transform().position();
    const Vec3 at = Controller().transform().position();
    EXPECT_NEAR(camera.x, at.x + follow->offset.x + follow->BonusOffset.x, 1e-3);
    EXPECT_NEAR(camera.y, at.y + follow->offset.y + follow->BonusOffset.y, 1e-3);
    EXPECT_GT(Car()["distance"].get<int>(), 5);
    EXPECT_EQ(Car()["texts"]["distance"], std::to_string(Car()["distance"].get<int>()) + "m");
}

TEST_F(CarModeTest, ThePedalsStepTheThrottleFrameByFrame) {
    Drive("CarJeep");
    RunOk(R"([{"hold": "GasButton"}])");
    // The hold step may itself have run a frame. Dividing the throttle by the step size gives the
    // frames already counted, 0 or 1, and these are taken off below so that the total is exact.
    const int held = static_cast<int>(std::lround(Controller().movement / game::CarController::kGasStep));
    ASSERT_LE(held, 1);
    driver->RunFrames(111 - held);
    // 0.999 after 111 frames means 0.009 a frame. One more would make 1.008, so the exact 1
    // expected next also shows that the throttle is capped.
    EXPECT_NEAR(Controller().movement, 0.999f, 1e-4);  // 111 frames of gas
    driver->RunFrames(1);
    EXPECT_EQ(Controller().movement, 1.0f);  // 112: full
    driver->RunFrames(20);
    EXPECT_EQ(Controller().movement, 1.0f);
    EXPECT_FLOAT_EQ(Controller().moveSpeed, Controller().speed);
    RunOk(R"([{"release": "GasButton"}])");
    EXPECT_EQ(Controller().movement, 0.0f);  // released: cut at once
    EXPECT_EQ(Car()["gas"], false);

    // Braking from rest: 500 frames bring it to -0.25, the 501st jumps to full reverse.
    RunOk(R"([{"hold": "BrakeButton"}])");
    // The same correction as for the gas, with the sign turned because braking drives the throttle
    // below zero.
    const int braked =
        static_cast<int>(std::lround(-Controller().movement / game::CarController::kBrakeStep));
    driver->RunFrames(500 - braked);
    // 500 frames to -0.25 is 0.0005 a frame, far slower than the gas. The next frame does not
    // continue that ramp but goes straight to -0.5, where it stays.
    EXPECT_NEAR(Controller().movement, -0.25f, 1e-4);
    driver->RunFrames(1);
    EXPECT_EQ(Controller().movement, -0.5f);
    driver->RunFrames(60);
    EXPECT_EQ(Controller().movement, -0.5f);
}

TEST_F(CarModeTest, ReversingNeverTakesTheCarBehindItsStartLine) {
    Drive("CarMonsterTruck");
    const float start = Controller().StartPos.x;
    // 14 seconds are about 840 frames. Full reverse comes at the 501st, so more than 300 frames
    // push at full reverse against the start line.
    RunOk(R"([{"hold": "BrakeButton"}, {"seconds": 14}])");
    EXPECT_EQ(Controller().movement, -0.5f);
    // The small allowance is for the physics body settling at the line, not for driving past it.
    EXPECT_GE(Controller().transform().position().x, start - 0.02f);
}

TEST_F(CarModeTest, TheGaugeFollowsTheFuelAndAnEmptyTankEndsTheRunAfterTwoPointTwoSeconds) {
    Drive("CarJeep");
    game::CarModeManager& m = Manager();
    struct Case {
        float fuel;
        Color colour;
        bool warning;
    };
    // Green is full at the two higher levels; at the two lower ones red is full and green is 1.6
    // times the fuel: 0.6 gives 0.96 and 0.3 gives 0.48. The warning is off at 0.6 and on at 0.3.
    for (const Case& c : {Case{1, {0, 1, 0, 1}, false}, Case{0.8f, {0.4f, 1, 0, 1}, false},
                          Case{0.6f, {1, 0.96f, 0, 1}, false}, Case{0.3f, {1, 0.48f, 0, 1}, true}}) {
        Controller().fuel = c.fuel;
        // Called by hand so that the gauge follows the fuel just set without running a frame, in
        // which driving could change the level.
        m.FuelConsume();
        const Json g = Car()["gauge"];
        EXPECT_NEAR(g["fill"].get<float>(), c.fuel, 1e-5) << c.fuel;
        // Listed in the order of the JSON colour array: red, green, blue, alpha.
        const float want[4] = {c.colour.r, c.colour.g, c.colour.b, c.colour.a};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(g["color"][k].get<float>(), want[k], 1e-4) << c.fuel;
        EXPECT_EQ(Car()["warning"], c.warning) << c.fuel;
    }
    // Nearly empty: hold the gas until the tank runs dry.
    RunOk(R"([{"carmode": {"fuel": 0.12}}, {"hold": "GasButton"}])");
    const int dry = FramesUntil([&] { return m.isDie; }, 60 * 10);
    ASSERT_GT(dry, 0);
    // The last step may take the fuel slightly below zero, while the gauge must still show exactly
    // 0.
    EXPECT_LE(Controller().fuel, 0.0f);
    EXPECT_EQ(Car()["state"], "over");
    EXPECT_EQ(Car()["gauge"]["fill"], 0.0);
    // Counting begins at the frame the run ended, so this measures only the delay: 2.2 times 60 is
    // 132 frames, with two either way for rounding.
    const int shown = FramesUntil([&] { return ResultShown(); }, 300);
    EXPECT_NEAR(shown, 132, 2);  // 2.2 s of 60 frames
    const Json car = Car();
    EXPECT_EQ(car["state"], "result");
    EXPECT_EQ(car["texts"]["state"], "Game Over");
    EXPECT_NEAR(m.gameStateText->color.r, 1.0f, 1e-3);
    // The same 4C as in the markup below: 76/255, about 0.298.
    EXPECT_NEAR(m.gameStateText->color.g, 0x4c / 255.0f, 1e-3);
    EXPECT_EQ(m.gameStateMarkup, "<color=#FF4C4C>Game Over</color>");
    EXPECT_FALSE(car["warning"]);
    const int d = car["distance"];
    EXPECT_GT(d, 3);
    // Nothing was stored before this run, so a distance above 0 is a new best.
    EXPECT_EQ(car["texts"]["total"], "New Best Distance : " + std::to_string(d) + "m");
    EXPECT_EQ(car["texts"]["earned"], "+" + std::to_string(m.moneyEarned) + " COINS");
    EXPECT_EQ(Store().GetInt("BestDistance"), d);
    EXPECT_EQ(Plays("Sounds/CameraShutter"), 1);
    // The car stopped dead and stays where the result says.
    RunOk(R"([{"seconds": 1}])");
    EXPECT_EQ(Car()["distance"], d);
}

TEST_F(CarModeTest, TheGoalCompletesTheRunAtOnceWithItsCoinsAndASecondEndChangesNothing) {
    Drive("CarJeep");
    game::CarModeManager& m = Manager();
    // Puts the car far along the stage, so the test drives only the last stretch to the goal.
    RunOk(R"([{"carmode": {"at": 600}}, {"hold": "GasButton"}])");
    const int reached = FramesUntil([&] { return m.ReachGoal; }, 60 * 20);
    ASSERT_GT(reached, 0);
    EXPECT_LE(FramesUntil([&] { return ResultShown(); }, 10), 1);  // no 2.2 s wait at the goal
    const Json car = Car();
    EXPECT_EQ(car["texts"]["state"], "Game Complete!!");
    EXPECT_EQ(m.gameStateMarkup, "<color=#FFFF4C>Game Complete!!</color>");
    const int d = car["distance"];
    EXPECT_NEAR(d, 638, 3);
    EXPECT_EQ(car["texts"]["total"], "New Best Distance : " + std::to_string(d) + "m");
    // The coins on the way were counted and paid.
    EXPECT_GT(m.moneyEarned, 0);
    EXPECT_EQ(car["money"], 5000 + m.moneyEarned);
    EXPECT_EQ(car["texts"]["earned"], "+" + std::to_string(m.moneyEarned) + " COINS");
    // A coin is worth 10 and plays one sound, so 30 earned would mean three plays.
    EXPECT_EQ(Plays("Sounds/Coin"), m.moneyEarned / 10);
    const int shutters = Plays("Sounds/CameraShutter");
    // Ends the finished run a second time. The three seconds that follow outlast the 2.2 second
    // delay, so a late second result would show up as another shutter sound or a changed text.
    m.StartGameOver();
    RunOk(R"([{"seconds": 3}])");
    EXPECT_EQ(Plays("Sounds/CameraShutter"), shutters);
    EXPECT_EQ(Car()["texts"]["state"], "Game Complete!!");
}

TEST_F(CarModeTest, OnlyALongerRunSetsANewBestAndCollectedCoinsAreKept) {
    Drive("CarJeep");
    // A short run on little fuel.
    RunOk(R"([{"carmode": {"fuel": 0.12}}, {"hold": "GasButton"}])");
    WaitForResult();
    const int first = Car()["distance"];
    EXPECT_EQ(Car()["texts"]["total"], "New Best Distance : " + std::to_string(first) + "m");
    // Replay and go nowhere: braking at the start line until the tank is dry.
    RunOk(R"([{"release": "GasButton"}, {"press": "Replay"}, {"frames": 3}])");
    ASSERT_EQ(Car()["state"], "driving");
    RunOk(R"([{"carmode": {"fuel": 0.02}}, {"hold": "BrakeButton"}])");
    WaitForResult();
    // Reversing cannot pass the start line, so the distance stays 0. The text loses its "New Best"
    // wording and the stored best is left alone.
    EXPECT_EQ(Car()["texts"]["total"], "Distance : 0m");
    EXPECT_EQ(Store().GetInt("BestDistance"), first);
    // Replay and reach the goal: the longer run is the new best.
    RunOk(R"([{"release": "BrakeButton"}, {"press": "Replay"}, {"frames": 3},
              {"carmode": {"at": 600}}, {"hold": "GasButton"}])");
    WaitForResult();
    const int best = Car()["distance"];
    EXPECT_GT(best, first);
    EXPECT_EQ(Car()["texts"]["total"], "New Best Distance : " + std::to_string(best) + "m");
    // Read before Collect, because the manager that answers this belongs to the run being left.
    const int money = Car()["money"];
    EXPECT_GT(money, 5000);
    // Collect: back to the menu with the coins stored; the chooser shows the new best.
    RunOk(R"([{"release": "GasButton"}, {"press": "Collect"}, {"frames": 3}])");
    EXPECT_EQ(SceneName(), "SceneLoading");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"PopupMenu"}));
    EXPECT_EQ(Store().GetInt("Money"), money);
    RunOk(R"([{"press": "CarMode"}, {"frames": 2}])");
    EXPECT_EQ(Element("BestDistance")["text"], "BestDistance: " + std::to_string(best) + "m");
}

TEST_F(CarModeTest, LeavingFromThePauseWindowForfeitsTheRunsCoins) {
    Drive("CarJeep");
    RunOk(R"([{"key": "Escape"}])");
    EXPECT_EQ(Car()["state"], "paused");
    EXPECT_EQ(TimeScale(), 0.0f);
    RunOk(R"([{"key": "Escape"}])");
    EXPECT_EQ(Car()["state"], "driving");
    EXPECT_EQ(TimeScale(), 1.0f);
    // Coins are handed over directly so that the run has something to lose: the display goes to
    // 5010 while the stored amount must still be 5000 after leaving.
    Manager().GetCoin(10);
    EXPECT_EQ(Car()["texts"]["money"], "5010");
    RunOk(R"([{"press": "PauseButton"}, {"frames": 1}, {"press": "Menu"}, {"frames": 3}])");
    EXPECT_EQ(SceneName(), "SceneLoading");
    // The pause had set the time scale to 0; leaving must put it back, or the menu would stand
    // still.
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Store().GetInt("Money"), 5000);
}

TEST_F(CarModeTest, PickUpsObstaclesAndTheDriversHead) {
    Drive("CarJeep");
    game::CarModeManager& m = Manager();
    // A fuel can fills the tank and vanishes.
    RunOk(R"([{"carmode": {"at": 55, "fuel": 0.5}}, {"hold": "GasButton"}])");
    GameObject* can = GameObject::Find("Country/Pickups/Fuel0");
    ASSERT_NE(can, nullptr);
    // The can is switched off rather than destroyed, so its pointer can still be read after the
    // pick-up.
    ASSERT_GT(FramesUntil([&] { return !can->activeSelf(); }, 60 * 5), 0);
    EXPECT_GT(Controller().fuel, 0.99f);
    EXPECT_EQ(Plays("Sounds/Refuel"), 1);
    // An obstacle bursts into its pieces.
    GameObject* visual = Under("Country", "Obstacles/Obstacle1/Visual");
    GameObject* pieces = Under("Country", "Obstacles/Obstacle1/Pieces");
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(pieces, nullptr);
    EXPECT_FALSE(pieces->activeSelf());
    ASSERT_GT(FramesUntil([&] { return !visual->activeSelf(); }, 60 * 8), 0);
    EXPECT_TRUE(pieces->activeSelf());
    RunOk(R"([{"release": "GasButton"}, {"seconds": 2}])");
    // Hitting an obstacle does not end the run, even after two seconds of rolling out.
    EXPECT_FALSE(m.isDie);
    // Turned over, the driver's head meets the ground: crack, and the run is over.
    Rigidbody2D* body = Controller().body();
    // Lifted by 1.5 before being turned over, so that the car drops onto the driver's head instead
    // of starting inside the ground.
    body->SetPosition(body->position() + Vec2{0, 1.5f});
    body->SetRotation(180);
    ASSERT_GT(FramesUntil([&] { return m.isDie; }, 60 * 3), 0);
    EXPECT_EQ(Plays("Sounds/Crack"), 1);
    WaitForResult();
    EXPECT_EQ(Car()["texts"]["state"], "Game Over");
}

TEST_F(CarModeTest, StagesAndTheMotorcycleAreBoughtWithCarModeCoinsAndEverythingSurvivesARestart) {
    RunOk(R"([{"press": "CarMode"}, {"frames": 2}])");
    EXPECT_TRUE(Locked("StageMars"));
    EXPECT_TRUE(Locked("CarMotorcycle"));
    EXPECT_FALSE(Locked("CarJeep"));
    RunOk(R"([{"press": "StageMars"}, {"frames": 1}])");
    // Mars costs 1500, taken from the first 5000. Buying it also selects it, so both its own key
    // and "Stage" become 1.
    EXPECT_EQ(Store().GetInt("Money"), 3500);
    EXPECT_EQ(Store().GetInt("Stage_Mars"), 1);
    EXPECT_EQ(Store().GetInt("Stage"), 1);
    RunOk(R"([{"press": "CarMotorcycle"}, {"frames": 1}])");
    // The motorcycle costs 2500: 3500 becomes 1000. The first press only buys; a second one is
    // needed to drive.
    EXPECT_EQ(Store().GetInt("Money"), 1000);
    EXPECT_EQ(Store().GetInt("Vehicle_Motorcycle"), 1);
    EXPECT_EQ(SceneName(), "SceneLoading");  // bought, not yet driven
    EXPECT_EQ(game::PopupCarMode::instance->moneyText->text, "1000");
    EXPECT_FALSE(Locked("StageMars"));
    EXPECT_FALSE(Locked("CarMotorcycle"));
    // Too dear: a message, nothing bought, the chosen stage stays.
    RunOk(R"([{"press": "StageCave"}, {"frames": 1}])");
    // The key must be absent altogether, since a refused purchase should write nothing.
    EXPECT_FALSE(Store().HasKey("Stage_Cave"));
    EXPECT_EQ(Store().GetInt("Stage"), 1);
    EXPECT_EQ(Store().GetInt("Money"), 1000);
    EXPECT_FALSE(Element("Caption").is_null());
    RunOk(R"([{"press": "CarMotorcycle"}, {"frames": 3}])");
    EXPECT_EQ(Car()["stage"], "Mars");
    // The button and the purchase key say "Motorcycle", but the stored vehicle name is
    // "Motorbike".
    EXPECT_EQ(Car()["vehicle"], "Motorbike");
    EXPECT_NEAR(Camera::main()->backgroundColor.r, 0.8627452f, 1e-4);
    RunOk(R"([{"press": "PauseButton"}, {"frames": 1}, {"press": "Menu"}, {"frames": 3}])");

    // Quit and start the game again on the same data folder.
    RestartGame();
    ReachMenu();
    for (const char* key : {"Stage_Mars", "Vehicle_Motorcycle", "Stage"})
        EXPECT_EQ(Store().GetInt(key), 1) << key;
    EXPECT_EQ(Store().GetInt("Money"), 1000);
    EXPECT_EQ(Store().GetString("Vehicle"), "Motorbike");
    RunOk(R"([{"press": "CarMode"}, {"frames": 2}])");
    EXPECT_FALSE(Locked("StageMars"));  // bought: no lock shown
    EXPECT_TRUE(Locked("StageCave"));
    EXPECT_FALSE(Locked("CarMotorcycle"));
    // One press is enough now, because the purchase was read back from storage; the stage comes
    // from there too.
    RunOk(R"([{"press": "CarMotorcycle"}, {"frames": 3}])");
    EXPECT_EQ(Car()["stage"], "Mars");
}

TEST_F(CarModeTest, AStoredStageThatNamesNoStageLoadsNone) {
    // Set before driving because the stage is chosen when the run loads. The run still starts, but
    // with an empty stage name and none of the three stage objects.
    Store().SetInt("Stage", 3);
    Drive("CarJeep");
    EXPECT_EQ(Car()["stage"], "");
    for (const char* stage : {"Country", "Mars", "Cave"})
        EXPECT_EQ(GameObject::Find(stage), nullptr) << stage;
}

// The animation hooks: a driver with an animator holds the seated pose, and leaving the state an
// ImpactBehavior watches starts the run again.
TEST_F(CarModeTest, TheDriversPoseAndTheRestartOnLeavingAnAnimationState) {
    Drive("CarJeep");
    // Two states joined by the "Again" trigger. The transition takes no time, so "Crash" is left
    // as soon as the trigger is handled.
    auto controller = AnimatorController::FromJson("TestCarMode", Json::parse(R"({
        "parameters": [{"name": "Walk", "type": "bool"}, {"name": "WalkBack", "type": "bool"},
                       {"name": "Again", "type": "trigger"}],
        "layers": [{"name": "Base", "default": "Crash", "states": [{"name": "Crash"}, {"name": "Done"}],
                    "transitions": [{"from": "Crash", "to": "Done", "duration": 0,
                                     "conditions": [{"param": "Again", "mode": "trigger"}]}]}]})"));
    GameObject* driverObject = Under("Jeep", "Driver");
    ASSERT_NE(driverObject, nullptr);
    auto* pose = driverObject->GetComponent<game::PlayerController>();
    ASSERT_NE(pose, nullptr);
    auto* anim = driverObject->AddComponent<Animator>();
    anim->SetController(controller);
    // Set to the opposite of the seated pose first, so the checks below prove that the pose
    // component changed it.
    anim->SetBool("Walk", true);
    pose->anim = anim;
    RunOk(R"([{"frames": 3}])");
    EXPECT_FALSE(anim->GetBool("Walk"));
    EXPECT_TRUE(anim->GetBool("WalkBack"));
    EXPECT_NE(pose->rb.Get(), nullptr);  // the car's body, taken at the start

    // The id is kept by value because the manager itself is replaced when the run restarts; a
    // different id afterwards proves that a new one was made.
    const auto first = Manager().GetInstanceID();
    GameObject* hook = GameObject::Create("Hook");
    auto* hookAnim = hook->AddComponent<Animator>();
    hookAnim->SetController(controller);
    auto* behaviour = hook->AddComponent<game::ImpactBehavior>();
    behaviour->stateName = "Crash";
    RunOk(R"([{"frames": 2}])");
    EXPECT_EQ(Manager().GetInstanceID(), first);  // still in the state
    hookAnim->SetTrigger("Again");
    RunOk(R"([{"frames": 3}])");
    ASSERT_NE(game::CarModeManager::Instance(), nullptr);
    EXPECT_NE(Manager().GetInstanceID(), first);
    EXPECT_EQ(SceneName(), "GameStartCarMode");
    EXPECT_EQ(Car()["state"], "driving");
}

TEST_F(CarModeTest, AStoredCarThatIsNoCarDrivesTheJeep) {
    for (const char* stored : {"Tank", ""}) {
        Store().SetString("Vehicle", stored);
        // The scene is loaded directly, because pressing a car button in the chooser would
        // overwrite the stored vehicle under test.
        RunOk(R"([{"scene": "GameStartCarMode"}, {"frames": 2}])");
        ASSERT_NE(game::CarModeManager::Instance(), nullptr);
        ASSERT_NE(Manager().carController.Get(), nullptr) << stored;
        EXPECT_EQ(Manager().carController->gameObject()->name, "Jeep") << stored;
    }
}

}  // namespace
}  // namespace bb::scenario
