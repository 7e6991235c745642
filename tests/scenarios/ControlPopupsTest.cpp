// The figure, item and object control popups from the player's side: things spawned from the
// catalogue, tapped in the world, and worked through the panels' buttons and sliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/items/ActivityItem.h"
#include "game/items/ActivityObject.h"
#include "game/popups/PopupActivityUnit.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

// Works the control popups as a player does: steps sent as JSON through RunOk place, tap and press
// things, and the answers from Ask are compared with the game objects themselves. A test drops
// something from the catalogue, gives it time to settle, taps it to open its popup, then checks
// that a button or slider changed both what the popup reports and the mass, scale or freeze of the
// object. State carries on from one block of a test to the next, so the order of presses matters.
// The phone fixture below reuses these helpers on a larger frame, takes screenshots and checks the
// rectangles of the controls.
class ControlPopupsTest : public SandboxScenario {
protected:
    // The answer is a snapshot held by value, so a Json read before a press does not change with
    // it; tests ask again after each action.
    Json Popups() { return Ask("popups"); }
    // The extra frame lets the game update once after the press, before the caller reads any
    // state.
    void Press(const std::string& name) {
        RunOk(Json::array({Json{{"press", name}}, Json{{"frames", 1}}}).dump());
    }
    // Uses the same step as a press, with a value added. The value is in the slider's own units:
    // 40 is a mass for a figure's part, while 3 is a factor for a crate.
    void Slide(const std::string& name, float value) {
        RunOk(Json::array({Json{{"press", name}, {"value", value}}, Json{{"frames", 1}}}).dump());
    }
    // Zero seconds serves as a tap. No frame is added afterwards, unlike Press, so a caller that
    // needs one runs it itself.
    void Hold(const std::string& name, float seconds) {
        RunOk(Json::array({Json{{"hold", {{"element", name}, {"seconds", seconds}}}}}).dump());
    }
    // A figure picked in the catalogue, dropped at x and standing.
    game::Unit* PlaceFigure(float x) {
        // Counted before the drop, so that a second figure in the same test is checked against its
        // own start. The expectation below does not stop the helper, which is why callers still
        // check the pointer for null.
        const size_t before = registry->units.size();
        Pick("UNIT", "Human");
        // Dropped from a height of 3; the three seconds that follow are for the fall and for
        // finding its feet.
        TapWorld({x, 3});
        Seconds(3);
        EXPECT_EQ(registry->units.size(), before + 1);
        return registry->units.empty() ? nullptr : registry->units.back().Get();
    }
    // Finds the first part whose object has exactly this name, passing over empty handles. A name
    // without a match gives null, so callers assert the result before using it.
    game::BodyParts* Part(game::Unit& unit, const std::string& name) {
        for (const auto& p : unit.BodyParts())
            if (p && p->gameObject()->name == name) return p.Get();
        return nullptr;
    }
    Vec2 Where(const game::BodyParts& part) { return part.transform().position().xy(); }
    // A point of the part that no other body covers, as a finger finds on the picture.
    Vec2 OnlyOn(const game::BodyParts& part) {
        // Searches outwards in rings 0.01 apart, with 21 directions in each (0 to 6.0 radians in
        // steps of 0.3). The first point that fits is therefore on the smallest ring that has one,
        // close to the middle of the part.
        const Vec2 centre = Where(part);
        for (float r = 0; r < 0.3f; r += 0.01f)
            for (float a = 0; a < 6.283f; a += 0.3f) {
                const Vec2 p = centre + Vec2{r * std::cos(a), r * std::sin(a)};
                bool onPart = false, onOther = false;
                // Probes a circle of radius 0.02 on all layers instead of a bare point, so an
                // accepted point keeps a small margin from the neighbouring bodies.
                for (Collider2D* c : Physics2D::OverlapCircleAll(p, 0.02f, ~0)) {
                    const Rigidbody2D* body = c->attachedRigidbody();
                    // Triggers and colliders without a body do not count as cover. Several
                    // colliders of the part's own body all set onPart, so they do not rule a point
                    // out.
                    if (!body || c->isTrigger()) continue;
                    (body == part.rgBody.Get() ? onPart : onOther) = true;
                }
                if (onPart && !onOther) return p;
            }
        // ADD_FAILURE records the failure without returning, which a fatal ASSERT cannot do in a
        // function that returns a value. The centre is handed back so that the caller still has a
        // point to tap.
        ADD_FAILURE() << "no free point on " << part.gameObject()->name;
        return centre;
    }
    // Shots heard so far.
    int Shots() {
        // Counts all the plays listed so far, so a test takes the number before and after an
        // action and compares the two.
        int n = 0;
        // Kept in a named variable because the loop runs over a reference into it; a temporary
        // could be destroyed before the loop body runs.
        const Json audio = Ask("audio");
        for (const Json& play : audio["plays"])
            if (play["clip"].get<std::string>().find("Shot") != std::string::npos) ++n;
        return n;
    }
};

// One popup stays open through the whole walk, and each block starts from what the last one left:
// auto attack is on from the third press, and the arm is already resized when it is frozen.
TEST_F(ControlPopupsTest, TheFigurePopupWorksTheTappedArmAndTheFigure) {
    game::Unit* unit = PlaceFigure(0);
    ASSERT_NE(unit, nullptr);
    game::BodyParts* arm = Part(*unit, "ArmDownL");
    ASSERT_NE(arm, nullptr);
    // Parts of a figure overlap, so the tap goes to a point that the arm alone covers. The centre
    // of the arm might pick another part.
    TapWorld(OnlyOn(*arm));
    Json p = Popups();
    ASSERT_EQ(p["open"], "PopupActivityUnit");
    EXPECT_EQ(p["target"]["id"], unit->id);
    // Fatal, because all the weight, size and freeze checks below compare the popup with this arm.
    ASSERT_EQ(p["target"]["part"], "ArmDownL");
    EXPECT_EQ(p["title"], "ArmDownL");
    EXPECT_FALSE(p["sliders"]["range"]["shown"].get<bool>());
    EXPECT_FALSE(p["buttons"]["autoAtk"].get<bool>());
    EXPECT_FALSE(Sandbox()["listShown"].get<bool>());  // the catalogue list makes room

    // Auto attack: on with the range slider at 8 and the circle; off hides both.
    game::ActivityUnit* activity = unit->activityUnit.Get();
    ASSERT_NE(activity, nullptr);
    Press("AutoAtkButton");
    p = Popups();
    EXPECT_TRUE(activity->ReadyFight);
    EXPECT_TRUE(p["buttons"]["autoAtk"].get<bool>());
    EXPECT_TRUE(p["sliders"]["range"]["shown"].get<bool>());
    EXPECT_FLOAT_EQ(p["sliders"]["range"]["value"].get<float>(), 8);
    EXPECT_FLOAT_EQ(activity->RangeLockAt, 8);
    LineRenderer* circle = activity->FxRangeAtk.Get();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->gameObject()->activeInHierarchy());
    EXPECT_GT(circle->startColor.a, 0.5f);
    // The circle's scale is twice the range, as a diameter is to a radius: range 8 gives 16.
    EXPECT_NEAR(circle->transform().localScale().x, 16, 1e-3f);
    Slide("RangeSlider", 12);
    EXPECT_FLOAT_EQ(activity->RangeLockAt, 12);
    Press("AutoAtkButton");
    p = Popups();
    EXPECT_FALSE(activity->ReadyFight);
    EXPECT_FALSE(p["buttons"]["autoAtk"].get<bool>());
    EXPECT_FALSE(p["sliders"]["range"]["shown"].get<bool>());
    // Holds whether the circle is gone or has merely faded to zero alpha. The handle is tested
    // first so that an empty one is not followed.
    EXPECT_FALSE(activity->FxRangeAtk && activity->FxRangeAtk->startColor.a > 0);
    Press("AutoAtkButton");  // on again for the rest: the figure walks and fights
    ASSERT_TRUE(activity->ReadyFight);

    // Weight of the tapped part, within its own range.
    bb::Rigidbody2D* armBody = arm->rgBody.Get();
    ASSERT_NE(armBody, nullptr);
    Press("WeightButton");
    p = Popups();
    EXPECT_TRUE(p["sliders"]["weight"]["shown"].get<bool>());
    EXPECT_FALSE(p["sliders"]["range"]["shown"].get<bool>());  // one sub-panel at a time
    // The part's range, reaching down to the part's own mass when that is lighter.
    EXPECT_FLOAT_EQ(p["sliders"]["weight"]["min"].get<float>(), std::min(arm->MinWeight, armBody->mass()));
    EXPECT_FLOAT_EQ(p["sliders"]["weight"]["max"].get<float>(), arm->MaxWeight);
    // The slider opens at the mass the part has now, not at an end of its range.
    EXPECT_NEAR(p["sliders"]["weight"]["value"].get<float>(), armBody->mass(), 1e-3f);
    Slide("WeightSlider", 40);
    EXPECT_NEAR(armBody->mass(), 40, 1e-3f);

    // Size: width and height of the arm on their own.
    const Vec3 scale = arm->transform().localScale();
    Press("SizeButton");
    p = Popups();
    EXPECT_TRUE(p["sizePanel"]["shown"].get<bool>());
    EXPECT_FALSE(p["sliders"]["weight"]["shown"].get<bool>());
    // The slider shows a magnitude, while a mirrored part has a negative x scale, hence the fabs.
    EXPECT_NEAR(p["sliders"]["sizeX"]["value"].get<float>(), std::fabs(scale.x), 1e-3f);
    Slide("SliderX", 1.5f);
    // Resizing has to keep the mirroring: an arm at x scale -1 goes to -1.5, not to 1.5.
    EXPECT_NEAR(arm->transform().localScale().x, 1.5f * (scale.x < 0 ? -1 : 1), 1e-3f);
    // Height stays as it was: on a figure's part the two sliders are independent, unlike on the
    // gun and the crate below.
    EXPECT_NEAR(arm->transform().localScale().y, scale.y, 1e-3f);
    Slide("SliderY", 1.3f);
    EXPECT_NEAR(arm->transform().localScale().y, 1.3f * (scale.y < 0 ? -1 : 1), 1e-3f);

    // Freeze the arm: the button turns on; the size panel then follows the arm only once it moved
    // more than 0.05 units.
    Press("FreezeButton");
    EXPECT_TRUE(armBody->IsAllFrozen());
    EXPECT_TRUE(Popups()["buttons"]["freeze"].get<bool>());
    Press("SizeButton");
    driver->RunFrames(1);
    const Json placed = Popups()["sizePanel"]["at"];
    // The position comes as an array of x and y; the assert guards the indexing further down.
    ASSERT_TRUE(placed.is_array());
    // A step of 0.04 is under the 0.05 threshold, so the panel must report exactly the same place.
    // The arm is still frozen, so gravity does not add to the distance during the two frames.
    armBody->SetPosition(armBody->position() + Vec2{0.04f, 0});
    driver->RunFrames(2);
    EXPECT_EQ(Popups()["sizePanel"]["at"], placed);
    // Together with the first step the arm is now 1.46 to the left and 0.4 up from where the panel
    // was placed, far past the threshold.
    armBody->SetPosition(armBody->position() + Vec2{-1.5f, 0.4f});
    driver->RunFrames(2);
    const Json moved = Popups()["sizePanel"]["at"];
    const Vec2 armOnScreen = ScreenOf(armBody->position());
    // Screen positions are in pixels, so this asks for a clear move to the left rather than a
    // rounding difference.
    EXPECT_LT(moved[0].get<float>() - placed[0].get<float>(), -10);
    EXPECT_NEAR(moved[0].get<float>(), armOnScreen.x, 2);  // centred over the arm, above it
    // Screen y grows upwards here, so a larger value means above the arm.
    EXPECT_GT(moved[1].get<float>(), armOnScreen.y);
    Press("FreezeButton");
    EXPECT_FALSE(armBody->IsAllFrozen());
    EXPECT_FALSE(Popups()["buttons"]["freeze"].get<bool>());

    // Team 2 with its flag over the figure.
    Press("TeamButton");
    EXPECT_TRUE(Popups()["team"]["shown"].get<bool>());
    EXPECT_TRUE(Popups()["team"]["chosen"].is_null());
    Press("Team2");
    EXPECT_EQ(unit->TeamID(), 2);
    EXPECT_EQ(Popups()["team"]["chosen"], 2);
    ASSERT_NE(unit->TeamRenderer.Get(), nullptr);
    ASSERT_TRUE(unit->TeamRenderer->sprite);
    EXPECT_EQ(unit->TeamRenderer->sprite, game::FindResourceSprite("FlagTeam2", game::TypeResourceSprite::ICON));
    EXPECT_TRUE(unit->TeamRenderer->gameObject()->activeInHierarchy());

    // The camera follows the figure until pressed again.
    Press("CameraButton");
    EXPECT_EQ(Ask("registry")["camUnit"], unit->id);
    EXPECT_TRUE(Popups()["buttons"]["follow"].get<bool>());
    Seconds(1);
    // Half a unit of slack, since the figure has auto attack on and may be moving while the camera
    // follows.
    EXPECT_NEAR(Cam().transform().position().x, unit->PosMain().x, 0.5f);
    Press("CameraButton");
    EXPECT_TRUE(Ask("registry")["camUnit"].is_null());
    EXPECT_FALSE(Popups()["buttons"]["follow"].get<bool>());

    // Flip turns the figure round.
    const int facing = unit->transform().localScale().x > 0 ? 1 : -1;
    Press("FlipButton");
    // Compares signs alone, because the direction a figure faces is the sign of its x scale.
    EXPECT_EQ(unit->transform().localScale().x > 0 ? 1 : -1, -facing);
    EXPECT_EQ(Popups()["openCount"], 1);
}

// The popup's address is kept from the first tap and compared after the second, which tells a
// refresh from a popup that was closed and opened anew.
TEST_F(ControlPopupsTest, AnotherPartOfTheSameFigureRefreshesThePopupAndPickUpTakesAWeapon) {
    game::Unit* unit = PlaceFigure(0);
    ASSERT_NE(unit, nullptr);
    Pick("MELEE", "Knife");
    TapWorld({0.9f, 2.5f});
    Seconds(1.5f);
    game::BodyParts* head = Part(*unit, "Head");
    game::BodyParts* leg = Part(*unit, "LegDownR");
    ASSERT_TRUE(head && leg);
    // A known mass to look for: once the leg is tapped, the slider must read 7.
    leg->rgBody->SetMass(7);
    TapWorld(OnlyOn(*head));
    ASSERT_EQ(Popups()["target"]["part"], "Head");
    game::PopupActivityUnit* first = game::PopupActivityUnit::Instance.Get();
    // Opened while the head is the target, so that the next tap shows the sub-panel staying open
    // and taking over the leg's value.
    Press("WeightButton");
    TapWorld(OnlyOn(*leg));
    Json p = Popups();
    EXPECT_EQ(game::PopupActivityUnit::Instance.Get(), first);  // the same popup, refreshed
    EXPECT_EQ(p["target"]["part"], "LegDownR");
    EXPECT_TRUE(p["sliders"]["weight"]["shown"].get<bool>());
    EXPECT_NEAR(p["sliders"]["weight"]["value"].get<float>(), 7, 1e-3f);

    Press("PickUpButton");
    Seconds(0.5f);
    const Json held = Ask("units")[0]["held"];
    ASSERT_FALSE(held.empty()) << Ask("units")[0].dump();
    // Searches the dumped text, so the check does not depend on how the held things are laid out
    // in the answer.
    EXPECT_NE(held.dump().find("Knife"), std::string::npos);

    // Opening the catalogue closes the panel.
    Press("TabMELEE");
    EXPECT_TRUE(Popups()["open"].is_null());
}

TEST_F(ControlPopupsTest, OpeningOneObjectPopupClosesTheOthersOfEveryKind) {
    game::Unit* unit = PlaceFigure(-3.5f);  // left of the popups, which sit by the right-hand buttons
    ASSERT_NE(unit, nullptr);
    RunOk(R"([{"select": {"code": "TeslaCoil", "type": "MACHINE"}}])");
    TapWorld({-1, 1.5f});
    Seconds(1);
    TapWorld(unit->PosMain());
    ASSERT_EQ(Popups()["open"], "PopupActivityUnit");
    TapWorld({-1, 1.0f});  // the coil
    Json p = Popups();
    EXPECT_EQ(p["open"], "PopupActivityMachine");
    // The name tells which popup is open; the count rules out the figure's popup lingering beside
    // it.
    EXPECT_EQ(p["openCount"], 1);
    EXPECT_EQ(game::PopupActivityUnit::Instance.Get(), nullptr);
    TapWorld(unit->PosMain());
    p = Popups();
    EXPECT_EQ(p["open"], "PopupActivityUnit");
    EXPECT_EQ(p["openCount"], 1);
}

// Auto attack is started on the figure before any popup exists, so the range has to be set up by
// opening the popup and not by its button.
TEST_F(ControlPopupsTest, OpeningOnAnAttackingFigureShowsTheRangeAtEight) {
    game::Unit* unit = PlaceFigure(0);
    ASSERT_NE(unit, nullptr);
    unit->activityUnit->StartAutoAtk();
    ASSERT_TRUE(unit->activityUnit->ReadyFight);
    TapWorld(unit->PosMain());
    const Json p = Popups();
    ASSERT_EQ(p["open"], "PopupActivityUnit");
    EXPECT_TRUE(p["buttons"]["autoAtk"].get<bool>());
    EXPECT_TRUE(p["sliders"]["range"]["shown"].get<bool>());
    EXPECT_FLOAT_EQ(p["sliders"]["range"]["value"].get<float>(), 8);
    EXPECT_FLOAT_EQ(unit->activityUnit->RangeLockAt, 8);
}

TEST_F(ControlPopupsTest, ThePopupClosesWhenItsFigureDiesNotWhenAnotherDoes) {
    game::Unit* mine = PlaceFigure(-2);
    game::Unit* other = PlaceFigure(2);
    ASSERT_TRUE(mine && other);
    TapWorld(mine->PosMain());
    ASSERT_EQ(Popups()["target"]["id"], mine->id);
    // Units are numbered in the order they were placed, so 1 is the figure at x = 2 and 0 is the
    // one whose popup is open. The two frames give the death time to reach the popup.
    RunOk(R"([{"hit": {"unit": 1, "part": "Head", "dmg": 100000}}, {"frames": 2}])");
    ASSERT_TRUE(other->isDeath);
    EXPECT_EQ(Popups()["open"], "PopupActivityUnit");
    RunOk(R"([{"hit": {"unit": 0, "part": "Head", "dmg": 100000}}, {"frames": 2}])");
    ASSERT_TRUE(mine->isDeath);
    EXPECT_TRUE(Popups()["open"].is_null());
    EXPECT_EQ(game::PopupActivityUnit::Instance.Get(), nullptr);
}

TEST_F(ControlPopupsTest, TheItemPopupFiresAGunOnceAndWhileHeld) {
    game::Unit* unit = PlaceFigure(-3);
    ASSERT_NE(unit, nullptr);
    TapWorld(unit->PosMain());
    ASSERT_EQ(Popups()["open"], "PopupActivityUnit");
    Pick("RANGE", "Glock");
    TapWorld({0, 1.5f});
    Seconds(1.5f);
    // Exactly one item makes front() certain to be the gun that was just dropped.
    ASSERT_EQ(registry->items.size(), 1u);
    game::ItemController* glock = registry->items.front().Get();
    game::ActivityItem* activity = glock->GetComponent<game::ActivityItem>();
    ASSERT_NE(activity, nullptr);
    TapWorld(glock->transform().position().xy());
    Json p = Popups();
    ASSERT_EQ(p["open"], "PopupActivityItem");
    EXPECT_EQ(p["openCount"], 1);  // the figure's popup closed
    EXPECT_EQ(p["title"], "Glock");
    EXPECT_TRUE(p["actions"].get<bool>());
    EXPECT_FLOAT_EQ(activity->currentReload, activity->RateReload);  // the first held shot is ready

    // A tap on the use button fires one shot.
    int shots = Shots();
    // Zero seconds makes this a tap; Hold adds no frame, so two are run before the shots are
    // counted.
    Hold("UseButton", 0);
    driver->RunFrames(2);
    EXPECT_EQ(Shots(), shots + 1);
    // Held: the first shot comes as soon as the hold begins, then one per reload.
    activity->currentReload = activity->RateReload;
    // Counted afresh so that the tap's shot is left out. The reload was filled by hand just above,
    // so the first shot of the hold is due at once.
    shots = Shots();
    Hold("UseButton", 0.3f);
    EXPECT_EQ(Shots(), shots + 1);
    shots = Shots();
    Hold("UseButton", 1.5f);
    // A window and not an exact count, as the hold and the reload need not line up: 4 to 6 shots
    // in 1.5 seconds is one every 0.375 to 0.25 seconds.
    EXPECT_GE(Shots(), shots + 4);
    EXPECT_LE(Shots(), shots + 6);

    // Aim, weight, uniform size, freeze and flip.
    Press("AimButton");
    EXPECT_TRUE(activity->isAimming);
    EXPECT_TRUE(Popups()["buttons"]["aim"].get<bool>());
    Press("AimButton");
    EXPECT_FALSE(activity->isAimming);
    Press("WeightButton");
    p = Popups();
    EXPECT_FLOAT_EQ(p["sliders"]["weight"]["max"].get<float>(), activity->MaxWeight);
    EXPECT_NEAR(p["sliders"]["weight"]["value"].get<float>(), glock->Weight, 1e-3f);
    Slide("WeightSlider", 25);
    // For an item the slider value is the mass itself: 25 gives 25.
    EXPECT_NEAR(glock->Rg->mass(), 25, 1e-3f);
    // Flipped before resizing, so that the size slider is tried on a mirrored gun.
    Press("FlipButton");
    EXPECT_LT(glock->transform().localScale().x, 0);
    Press("SizeButton");
    Slide("SliderX", 2);
    p = Popups();
    // An item scales evenly, so moving SliderX carries SliderY along: 2 gives a scale of -2 by 2,
    // with the sign kept from the flip.
    EXPECT_FLOAT_EQ(p["sliders"]["sizeY"]["value"].get<float>(), 2);
    EXPECT_NEAR(glock->transform().localScale().x, -2, 1e-3f);  // still mirrored
    EXPECT_NEAR(glock->transform().localScale().y, 2, 1e-3f);
    Press("FreezeButton");
    EXPECT_TRUE(glock->Rg->IsAllFrozen());
    EXPECT_TRUE(Popups()["buttons"]["freeze"].get<bool>());
    Seconds(0.5f);
    const Vec3 pos = glock->transform().position();
    // A gun that is frozen, mirrored and doubled in size is simulated for half a second; a NaN or
    // infinite position would show up here.
    EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y));
}

TEST_F(ControlPopupsTest, TheObjectPopupScalesWeighsFreezesAndFlipsACrateAndDeleteClosesIt) {
    Pick("MATERIAL", "WoodenBox");
    TapWorld({2, 2});
    Seconds(2);
    ASSERT_EQ(registry->materials.size(), 1u);
    bb::GameObject* crate = registry->materials.front()->gameObject();
    game::ActivityObject* object = crate->GetComponent<game::ActivityObject>();
    ASSERT_NE(object, nullptr);
    bb::Rigidbody2D* body = object->rigidbody.Get();
    TapWorld(crate->transform().position().xy());
    Json p = Popups();
    ASSERT_EQ(p["open"], "PopupActivityObject");
    EXPECT_EQ(p["target"]["name"], crate->name);

    Press("SizeButton");
    EXPECT_TRUE(Popups()["sizePanel"]["shown"].get<bool>());
    Slide("SliderX", 1.8f);
    EXPECT_NEAR(crate->transform().localScale().x, 1.8f, 1e-3f);
    // A crate scales evenly too: the one slider sets both axes to 1.8.
    EXPECT_NEAR(crate->transform().localScale().y, 1.8f, 1e-3f);
    EXPECT_FLOAT_EQ(Popups()["sliders"]["sizeY"]["value"].get<float>(), 1.8f);
    Seconds(1);
    EXPECT_GT(crate->transform().position().y, 0);  // a bigger crate still rests on the road

    Press("WeightButton");
    Slide("WeightSlider", 3);
    // A base weight of 2 would give a mass of 6. The scale of 1.8 set earlier does not enter into
    // it.
    EXPECT_NEAR(body->mass(), object->Weight * 3, 1e-3f);  // a factor on the base weight
    Press("FreezeButton");
    EXPECT_TRUE(body->IsAllFrozen());
    EXPECT_TRUE(Popups()["buttons"]["freeze"].get<bool>());
    Press("FlipButton");
    EXPECT_LT(crate->transform().localScale().x, 0);

    // Delete takes the touched crate out of the world and the registry; its popup closes.
    Press("DeleteButton");
    // The crate, object and body pointers belong to the deleted crate from here on, so the checks
    // read just the registry and the popup.
    EXPECT_TRUE(registry->materials.empty());
    EXPECT_TRUE(Popups()["open"].is_null());
}

// Each popup with its sub-panels on a phone's 2400x1080 screen, saved as popup_<what>.png in the
// build folder for a person to look at; every control stays on screen, clear of the sandbox's own
// buttons, and big enough for a finger.
class ControlPopupsPhoneTest : public ControlPopupsTest {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp, so the size is in place when the
    // inherited set-up begins.
    ControlPopupsPhoneTest() {
        frameWidth = 2400;
        frameHeight = 1080;
    }
    // Runs a frame first so that the last press is drawn, then checks the layout in the same state
    // the picture shows. For example, "unit_size" is saved as popup_unit_size.png.
    void Shot(const std::string& what) {
        const std::filesystem::path file =
            std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path() / ("popup_" + what + ".png");
        RunOk(Json::array({Json{{"frames", 1}}, Json{{"screenshot", file.string()}}}).dump());
        std::cout << "[ screenshot ] " << file.string() << "\n";
        CheckLayout(what);
    }
    void CheckLayout(const std::string& what) {
        SCOPED_TRACE(what);
        // The limits are written for a height of 1080, where the scale is 1. A frame 720 high
        // would give 0.667 and lower the smallest height of 76 to about 51 pixels.
        const float scale = frameHeight / 1080.0f;  // the canvas follows the screen's height
        std::vector<Json> mine, controls;
        const Json ui = Ask("ui");
        for (const Json& e : ui) {
            const std::string path = e["path"];
            // Both spellings are needed: the vehicle popup reports itself as PopupAvtivityDriving
            // and would be missed by the first test alone.
            if (path.find("/PopupActivity") != std::string::npos || path.find("/PopupAvtivity") != std::string::npos)
                mine.push_back(e);
            else if (path.find("/Controls/") != std::string::npos)
                controls.push_back(e);
        }
        // With no popup elements the loops below would pass without checking anything.
        ASSERT_FALSE(mine.empty());
        for (const Json& e : mine) {
            const Json& r = e["rect"];
            const float x = r[0], y = r[1], w = r[2], h = r[3];
            EXPECT_GE(x, 0) << e.dump();
            EXPECT_GE(y, 0) << e.dump();
            // Half a pixel of slack absorbs rounding at the right and top edges.
            EXPECT_LE(x + w, frameWidth + 0.5f) << e.dump();
            EXPECT_LE(y + h, frameHeight + 0.5f) << e.dump();
            if (e["kind"] == "Button" || e["kind"] == "Slider") {
                EXPECT_GE(h, 76 * scale) << e.dump();
            }
            // The overlap check starts from the popup's buttons. Its sliders come in as the other
            // side of the comparison, and its buttons are not compared with one another.
            if (e["kind"] != "Button") continue;
            std::vector<Json> others = controls;
            for (const Json& o : mine)
                if (o["kind"] == "Slider") others.push_back(o);  // the size panel stays off the buttons
            for (const Json& c : others) {
                const Json& q = c["rect"];
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges count as apart: a button from 100 to 150 is clear of a control
                // that starts at 150.
                const bool apart = x + w <= q[0].get<float>() || q[0].get<float>() + q[2].get<float>() <= x ||
                                   y + h <= q[1].get<float>() || q[1].get<float>() + q[3].get<float>() <= y;
                EXPECT_TRUE(apart) << e["name"] << " covers " << c["name"];
            }
        }
    }
};

// Goes through the figure, gun, crate, machine and vehicle popups in one session. Each is asserted
// open before its first picture, so a missed tap stops the test instead of saving the wrong panel.
TEST_F(ControlPopupsPhoneTest, EachPopupAndItsPanelsFitAPhoneScreen) {
    game::Unit* unit = PlaceFigure(-1);
    ASSERT_NE(unit, nullptr);
    TapWorld(OnlyOn(*Part(*unit, "ArmDownL")));
    ASSERT_EQ(Popups()["open"], "PopupActivityUnit");
    Shot("unit");
    Press("AutoAtkButton");
    Shot("unit_range");
    Press("WeightButton");
    Shot("unit_weight");
    Press("SizeButton");
    Slide("SliderX", 1.4f);
    Shot("unit_size");
    Press("TeamButton");
    Press("Team2");
    Shot("unit_team");
    // Turned off again so that the figure does not go on fighting among the things placed next.
    Press("AutoAtkButton");

    Pick("RANGE", "Glock");
    TapWorld({2, 1.5f});
    Seconds(1.5f);
    ASSERT_FALSE(registry->items.empty());
    // back() is the newest item, the gun just dropped.
    TapWorld(registry->items.back()->transform().position().xy());
    ASSERT_EQ(Popups()["open"], "PopupActivityItem");
    Shot("item");
    Press("SizeButton");
    Slide("SliderX", 1.8f);
    Shot("item_size");

    Pick("MATERIAL", "WoodenBox");
    TapWorld({-4, 2});
    Seconds(1.5f);
    ASSERT_FALSE(registry->materials.empty());
    TapWorld(registry->materials.back()->transform().position().xy());
    ASSERT_EQ(Popups()["open"], "PopupActivityObject");
    Press("WeightButton");
    Shot("object_weight");

    Pick("MACHINE", "TeslaCoil");
    TapWorld({4, 2});
    Seconds(1.5f);
    // The coil is tapped at a fixed point, lower than the drop at y = 2, because it has come down
    // by then.
    TapWorld({4, 0.7f});
    // Compares the whole list of names, so it also shows that the crate's popup has closed.
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupActivityMachine"});
    Shot("machine");
    Press("WeightButton");
    Shot("machine_weight");
    Press("SizeButton");
    // The machine popup has a single SizeSlider in place of the SliderX and SliderY pair.
    Slide("SizeSlider", 1.5f);
    Shot("machine_size");
    Press("Close");
    EXPECT_TRUE(PopupNames().empty());

    Pick("DRIVING", "Car");
    TapWorld({-2, 2});
    Seconds(2);
    TapWorld({-2, 0.8f});
    // The name must be spelt just as the popup reports it.
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupAvtivityDriving"});
    Shot("vehicle");
    // The vehicle popup's buttons are called Weight and Size, without the Button ending the other
    // popups use.
    Press("Weight");
    Shot("vehicle_weight");
    Press("Size");
    Shot("vehicle_size");
}

}  // namespace
}  // namespace bb::scenario
