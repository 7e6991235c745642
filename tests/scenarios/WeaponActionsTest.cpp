// The ranged tab's cone guns, staffs, throwers, rocket and the two rapid rifles, picked from the
// sandbox catalogue and tapped into the City map as a player does: an armed figure hurts another
// with each; a cone spares what lies outside its angle; a staff casts on the holder's enemy and
// waits while there is none; a rocket's drive and homing follow their timing and it goes off once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/items/ActivityItem.h"
#include "game/items/weapons/ActiveBombWithImpact.h"
#include "game/items/weapons/BombForce.h"
#include "game/items/weapons/ConeGun.h"
#include "game/items/weapons/CustomizesMelee.h"
#include "game/items/weapons/Devour.h"
#include "game/items/weapons/DurationMelee.h"
#include "game/items/weapons/Magical.h"
#include "game/items/weapons/ProjectileParticel.h"
#include "game/items/weapons/Shooter.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

// Each test plays the sandbox as a player would, tapping entries into the world, and then reads or
// tunes the live components behind what landed. The usual order is to drop figures and items, let
// them settle for about two seconds, have a figure pick its item up, set teams, and only then
// measure. The drop helpers return null when nothing suitable landed, so a test checks its
// pointers before using them. Game state is reached both through JSON queries and through those
// raw pointers, and a query result is a snapshot that has to be asked for again after frames have
// run.
class WeaponActionsTest : public SandboxScenario {
public:
    using ScenarioTest::Ask;

    // Picks an entry in its tab and taps it into the world above x; returns what landed.
    GameObject* Drop(const std::string& tab, const std::string& code, float x) {
        // The tap has to add exactly one spawn. With none or several added, the last entry of the
        // list could be something else, so null is returned instead of a wrong object.
        const size_t before = registry->CacheSpawns.size();
        Pick(tab, code);
        TapWorld({x, 3});
        if (registry->CacheSpawns.size() != before + 1) return nullptr;
        return registry->CacheSpawns.back().Get();
    }
    game::Unit* DropFigure(float x) {
        GameObject* go = Drop("UNIT", "Human", x);
        return go ? go->GetComponent<game::Unit>() : nullptr;
    }
    game::ItemController* DropItem(const std::string& tab, const std::string& code, float x) {
        GameObject* go = Drop(tab, code, x);
        return go ? go->GetComponent<game::ItemController>() : nullptr;
    }
    // Adding one half rounds to the nearest whole frame at 60 frames a second, so 0.3 s gives 18
    // frames and a product that falls just short of a whole number does not lose one.
    void Seconds(float s) { driver->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Works the figure popup's controls for a figure (its index in the units list).
    void Behave(int unit, const Json& controls) {
        // The controls are copied first, so the caller's object stays free of the unit index that
        // is added here.
        Json args = controls;
        args["unit"] = unit;
        RunOk(Json::array({Json{{"behave", args}}}).dump());
    }
    // The figure is matched by id against a fresh query, and -1 means it is not listed. The index
    // holds only while the list of units stays the same, so look it up again after a spawn or a
    // removal.
    int UnitIndex(const game::Unit* u) {
        const Json units = Ask("units");
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i]["id"] == u->id) return static_cast<int>(i);
        return -1;
    }
    // Sums the hit points of the single parts, which is a different measure from the figure's own
    // currentHp; compare a sum only with another sum. An empty reference adds zero.
    static float PartsHp(const game::Unit& u) {
        float sum = 0;
        for (const Ref<game::BodyParts>& p : u.BodyParts()) sum += p ? p->currentBodyPartsHP : 0;
        return sum;
    }
    static int Count(const game::Unit& u, const std::function<bool(const game::BodyParts&)>& what) {
        int n = 0;
        // The null check comes first, so the predicate is not run on an empty reference; each
        // match adds one.
        for (const Ref<game::BodyParts>& p : u.BodyParts()) n += p && what(*p);
        return n;
    }
    // The count covers the whole list the query returns. A test that wants only the sounds of one
    // step takes the count before that step and compares afterwards.
    int Plays(const std::string& clip) {
        int n = 0;
        const Json audio = Ask("audio");
        for (const Json& play : audio["plays"]) n += play["clip"] == clip;
        return n;
    }
    // Holds a free item still in the air, turned to an angle (degrees).
    void Pin(game::ItemController* item, Vec2 at, float degrees) {
        // All bodies of the item get the same position and angle, and their motion is cleared
        // before the freeze. The freeze stays on after the call: a test that wants the item to fly
        // has to set the constraints back to None, as the rocket tests do.
        for (const Ref<Rigidbody2D>& rb : item->Rigidbodies()) {
            rb->SetPosition(at);
            rb->SetRotation(degrees);
            rb->SetVelocity({});
            rb->SetAngularVelocity(0);
            rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        }
        driver->RunFrames(1);
    }
};

// One row of the table: where the weapon is found and how its effect is recognised. The hpBefore
// handed to check is the sum from PartsHp, not currentHp.
struct ArmedCase {
    const char* tab;
    const char* weapon;
    // What the weapon does to the figure it is turned on, beyond hit points.
    std::function<void(WeaponActionsTest&, game::Unit& target, float hpBefore)> check;
};

// Every case replays the same scene: a fighter at -1.5, a target at 2 and the weapon at -1.1,
// close beside the fighter for the pick-up. The fighter then attacks by itself for three seconds,
// and the case's own check judges the target.
TEST_F(WeaponActionsTest, AFigureArmedWithEachNewWeaponKindHurtsAnother) {
    const auto lostHp = [](WeaponActionsTest&, game::Unit& t, float before) {
        EXPECT_LT(WeaponActionsTest::PartsHp(t), before - 10);
    };
    const auto sticks = [](WeaponActionsTest& test, game::Unit& t, float before) {
        EXPECT_LT(WeaponActionsTest::PartsHp(t), before - 10);
        // What it threw is stuck in the figure.
        bool stuck = false;
        // One fixed projectile among all those thrown is enough, since some may miss or still be
        // in flight.
        for (const Json& p : test.Ask("projectiles")) stuck |= p["fixed"] == true;
        EXPECT_TRUE(stuck);
        (void)t;
    };
    const ArmedCase cases[] = {
        {"RANGE", "AK47", lostHp},
        {"RANGE", "Minigun", lostHp},
        {"RANGE", "Flamethrower", lostHp},
        {"RANGE", "SonicBlaster",
         [](WeaponActionsTest&, game::Unit& t, float before) {
             EXPECT_LT(WeaponActionsTest::PartsHp(t), before - 4);
             // The target was dropped at 2 with the fighter on its left, so passing 2.5 means it
             // was pushed at least about half a unit away from the weapon.
             EXPECT_GT(t.PosMain().x, 2.5f) << "blown back";
         }},
        {"RANGE", "FireStaff",
         [](WeaponActionsTest&, game::Unit& t, float) {
             // The staffs are judged by the state they leave on at least one body part, not by
             // lost hit points.
             EXPECT_GE(WeaponActionsTest::Count(t, [](const game::BodyParts& p) { return p.IsCorrosive; }), 1);
         }},
        {"RANGE", "IceStaff",
         [](WeaponActionsTest&, game::Unit& t, float) {
             EXPECT_GE(WeaponActionsTest::Count(t, [](const game::BodyParts& p) { return p.IsFreeze; }), 1);
         }},
        {"RANGE", "ThrowingKnife", sticks},
        {"RANGE", "Javelin", sticks},
        {"RANGE", "GrenadeLauncher",
         [](WeaponActionsTest& test, game::Unit& t, float before) {
             EXPECT_LT(WeaponActionsTest::PartsHp(t), before - 30);
             EXPECT_EQ(test.Ask("haptics")["last"], "MediumImpact");
         }},
    };
    for (const ArmedCase& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Each case needs an empty world. A figure left over from the previous one would change
        // the unit indices and could be attacked in place of the new target.
        RunOk(R"([{"press": "ClearButton"}, {"frames": 2}])");
        ASSERT_EQ(Units(), 0);
        game::Unit* fighter = DropFigure(-1.5f);
        game::Unit* target = DropFigure(2);
        game::ItemController* weapon = DropItem(c.tab, c.weapon, -1.1f);
        ASSERT_TRUE(fighter && target && weapon);
        Seconds(2);
        // Both indices are taken once and used for the rest of the case, which works because no
        // figure is added or removed before the last Behave call.
        const int f = UnitIndex(fighter), t = UnitIndex(target);
        Behave(f, {{"pickUp", true}});
        Seconds(0.3f);
        // Without this check a failed pick-up would show only later, as a target that lost no
        // health.
        ASSERT_EQ(weapon->User(), fighter);
        const float fighterHp = fighter->currentHp, targetHp = PartsHp(*target);
        Behave(f, {{"team", 1}, {"autoAttack", true}});
        Behave(t, {{"team", 2}});
        Seconds(3);
        c.check(*this, *target, targetHp);
        EXPECT_GT(fighter->currentHp, fighterHp - 5) << "its own weapon spares the fighter";
    }
}

TEST_F(WeaponActionsTest, AConeHurtsWhatLiesWithinHalfItsAngleAndSparesWhatLiesBeyond) {
    game::Unit* target = DropFigure(2);
    game::ItemController* gun = DropItem("RANGE", "Flamethrower", -2);
    ASSERT_TRUE(target && gun);
    Seconds(2);
    auto* cone = gun->gameObject()->GetComponent<game::ConeGun>();
    ASSERT_NE(cone, nullptr);
    // A full angle of 60 reaches 30 degrees to either side of the aim, so the offsets 31 and 29
    // used below lie just outside and just inside the edge. The range of 8 leaves the angle as the
    // deciding limit, and a zero DelayCast lets the result be read one frame after the cast.
    cone->viewAngle = 60;
    cone->range = 8;
    cone->DelayCast = 0;
    cone->FxObj = nullptr;
    game::BodyParts* head = nullptr;
    for (const Ref<game::BodyParts>& p : target->BodyParts())
        if (p->gameObject()->name == "Head") head = p.Get();
    ASSERT_NE(head, nullptr);
    // The aim turned above the head by an angle: every other part lies further off than the head.
    const auto aimAbove = [&](float off) {
        // Turning the gun also moves the cone's centre, which changes the direction to the head.
        // Each pass measures again from the new centre, so the error shrinks; the check after
        // aiming accepts at most half a degree. If the head lies at 10 degrees and the offset is
        // 31, the gun is turned to 41.
        for (int i = 0; i < 3; ++i) {
            const Vec2 d = head->transform().position().xy() - cone->center->transform().position().xy();
            Pin(gun, {-2, 1.2f}, std::atan2(d.y, d.x) * 180 / 3.14159265f + off);
        }
    };
    struct Case {
        float off;
        bool hurt;
    };
    for (const Case c : {Case{31, false}, Case{29, true}}) {
        SCOPED_TRACE(c.off);
        aimAbove(c.off);
        const float offHead = cone->AngleOff(head->transform().position().xy());
        ASSERT_NEAR(offHead, c.off, 0.5f);
        // The head has to be the part nearest to the aim. Only then does a head at 31 degrees
        // prove that the whole figure lies outside the cone, so that no part at all may lose
        // health.
        for (const Ref<game::BodyParts>& p : target->BodyParts())
            ASSERT_GE(cone->AngleOff(p->transform().position().xy()), offHead - 0.01f) << p->gameObject()->name;
        // Health is stored by part name, which relies on the names being different within one
        // figure.
        std::map<std::string, float> before;
        for (const Ref<game::BodyParts>& p : target->BodyParts()) before[p->gameObject()->name] = p->currentBodyPartsHP;
        int casts = 0;
        cone->OnShooted.AddListener([&] { ++casts; });
        cone->EnforceActive();
        driver->RunFrames(1);
        EXPECT_EQ(casts, 1);
        for (const Ref<game::BodyParts>& p : target->BodyParts()) {
            const bool lost = p->currentBodyPartsHP < before[p->gameObject()->name] - 0.5f;
            EXPECT_EQ(lost, c.hurt && p.Get() == head) << p->gameObject()->name;
        }
        // The listener refers to casts, which ends with this pass of the loop. Left in place, it
        // would write to a dead variable at the next cast.
        cone->OnShooted.RemoveAllListeners();
    }
}

// The mate stands two units from the caster and the enemy six, so a staff that simply chose the
// closest figure would freeze the mate and fail here.
TEST_F(WeaponActionsTest, AStaffCastsOnTheHoldersEnemyNotItsTeamMateAndWaitsWhileThereIsNone) {
    game::Unit* caster = DropFigure(-2);
    game::Unit* mate = DropFigure(0);
    game::Unit* enemy = DropFigure(4);
    game::ItemController* staff = DropItem("RANGE", "IceStaff", -1.6f);
    ASSERT_TRUE(caster && mate && enemy && staff);
    Seconds(2);
    Behave(UnitIndex(caster), {{"pickUp", true}, {"team", 1}});
    Behave(UnitIndex(mate), {{"team", 1}});
    Behave(UnitIndex(enemy), {{"team", 2}});
    ASSERT_EQ(staff->User(), caster);
    auto* magic = staff->gameObject()->GetComponent<game::Magical>();
    ASSERT_NE(magic, nullptr);
    RunOk(R"([{"use": ")" + staff->gameObject()->name + R"(", "hold": true}, {"frames": 3}])");
    const auto frozen = [](const game::Unit* u) {
        return WeaponActionsTest::Count(*u, [](const game::BodyParts& p) { return p.IsFreeze; });
    };
    EXPECT_GE(frozen(enemy), 1) << "the nearer team mate is passed over";
    EXPECT_EQ(frozen(mate), 0);
    EXPECT_EQ(frozen(caster), 0);
    // A load below ReloadTime shows that the cast used it up; a load at or above ReloadTime means
    // the staff is ready. The later steps tell a cast from waiting in the same way.
    EXPECT_LT(magic->currentTimeload, magic->ReloadTime);
    // With the enemy gone the reload fills and stays ready; nothing is cast.
    RunOk(R"([{"registry": "ClearCacheSelected", "object": ")" + enemy->gameObject()->name + R"("}, {"frames": 1}])");
    Seconds(magic->ReloadTime + 0.5f);
    EXPECT_GE(magic->currentTimeload, magic->ReloadTime);
    EXPECT_EQ(frozen(mate), 0);
    // A newcomer is cast on as soon as it appears (still falling in, it may need a second cast).
    game::Unit* newcomer = DropFigure(5);
    Behave(UnitIndex(newcomer), {{"team", 2}});
    EXPECT_LT(magic->currentTimeload, magic->ReloadTime);
    Seconds(magic->ReloadTime + 0.5f);
    EXPECT_GE(frozen(newcomer), 1);
    // The cast plays a firearm's sound only when the item is named after one.
    EXPECT_EQ(magic->CastSound(), "");
    const int rifle = Plays("Sounds/ShotRifle");
    staff->codeName = "AK47";
    EXPECT_EQ(magic->CastSound(), "AK47");
    // The staff is still held in use from the start of the test, so filling the load by hand is
    // enough to get a cast. That cast empties the load again, and three frames are too short for a
    // refill, hence exactly one more sound.
    magic->currentTimeload = magic->ReloadTime;
    driver->RunFrames(3);
    EXPECT_EQ(Plays("Sounds/ShotRifle"), rifle + 1) << "one cast, the rifle's sound";
    staff->codeName = "IceStaff";
}

TEST_F(WeaponActionsTest, AMinigunFiresSeveralTimesAsFastAsAnAK47) {
    std::map<std::string, int> shots;
    for (const char* name : {"AK47", "Minigun"}) {
        RunOk(R"([{"press": "ClearButton"}, {"frames": 2}])");
        game::Unit* holder = DropFigure(-3);
        game::ItemController* gun = DropItem("RANGE", name, -2.6f);
        ASSERT_TRUE(holder && gun);
        Seconds(2);
        Behave(UnitIndex(holder), {{"pickUp", true}});
        ASSERT_EQ(gun->User(), holder);
        // The name is captured by value because the loop variable changes with the next weapon,
        // while shots is captured by reference because it outlives the loop.
        gun->GetComponent<game::Shooter>()->OnShooted.AddListener([&shots, name] { ++shots[name]; });
        const int heard = Plays("Sounds/ShotRifle");
        RunOk(R"([{"use": ")" + gun->gameObject()->name + R"(", "hold": true}, {"seconds": 1},)"
              R"({"use": ")" + gun->gameObject()->name + R"(", "hold": false}, {"frames": 1}])");
        EXPECT_GT(Plays("Sounds/ShotRifle"), heard) << name << " is heard";
    }
    // This floor gives the ratio below its meaning: with no AK47 shots, three times zero would be
    // met by a Minigun that does not fire either.
    EXPECT_GE(shots["AK47"], 6);
    EXPECT_GE(shots["Minigun"], 3 * shots["AK47"]);
}

TEST_F(WeaponActionsTest, ARocketsDriveGrowsToItsCeilingThenItGoesOffOnceAndLeaves) {
    game::Unit* someone = DropFigure(4);
    game::ItemController* rocket = DropItem("RANGE", "HomingRocket", 0);
    ASSERT_TRUE(someone && rocket);
    Seconds(1.5f);
    ASSERT_FALSE(someone->BodyParts().empty());
    auto* charge = rocket->gameObject()->GetComponent<game::BombForce>();
    ASSERT_NE(charge, nullptr);
    // The drive starts at 5 and gains 10 a second, so it needs (20 - 5) / 10 = 1.5 s to reach 20.
    // With a drive time of 2 s, the checks at about 1.8 s still find no blast, and those at about
    // 2.2 s find one.
    charge->MinForce = 5;
    charge->MaxForce = 20;
    charge->parameterScaleForce = 10;
    charge->DurationExplosion = 2;
    int blasts = 0;
    charge->StartExplosion.AddListener([&] { ++blasts; });
    Pin(rocket, {0, 3}, 0);  // nose up
    for (const Ref<Rigidbody2D>& rb : rocket->Rigidbodies()) rb->SetConstraints(RigidbodyConstraints2D::None);
    // This reference turns false once the rocket is destroyed, which the plain pointer cannot
    // show. The last check of the test depends on it.
    Ref<game::ItemController> alive(rocket);
    RunOk(R"([{"use": ")" + rocket->gameObject()->name + R"("}])");
    // The drive may take a few frames to begin. Stopping at the first frame with a force catches
    // the starting value before it has grown.
    for (int i = 0; i < 5 && charge->currentForce == 0; ++i) driver->RunFrames(1);
    ASSERT_TRUE(charge->active);
    EXPECT_FLOAT_EQ(charge->currentForce, 5) << "the drive starts at its floor";
    driver->RunFrames(1);
    EXPECT_NEAR(charge->rig->velocity().y, charge->currentForce, 0.5f);
    Seconds(1.5f);
    EXPECT_NEAR(charge->currentForce, 20, 0.2f) << "10 a second more: the ceiling after 1.5 s";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(charge->currentForce, 20);
    EXPECT_NEAR(charge->rig->velocity().y, 20, 0.5f);
    EXPECT_EQ(blasts, 0);
    Seconds(0.4f);
    EXPECT_EQ(blasts, 1) << "off after its drive time";
    // After it went off it is neither driven nor set off again by a contact ending.
    auto* impact = rocket->gameObject()->GetComponentInChildren<game::ActiveBombWithImpact>();
    ASSERT_NE(impact, nullptr);
    // The contact is made by hand and passed straight to the handler, with only the struck object
    // filled in, so the test does not depend on a real collision happening.
    Collision2D bounce;
    bounce.gameObject = someone->BodyParts()[0]->gameObject();
    impact->OnCollisionExit2D(bounce);
    EXPECT_EQ(blasts, 1);
    driver->RunFrames(10);
    EXPECT_FLOAT_EQ(charge->currentDuration, 0) << "no longer driven";
    EXPECT_LT(charge->rig->velocity().Length(), 15);
    Seconds(1.2f);
    EXPECT_FALSE(alive) << "the spent rocket leaves the world";
}

TEST_F(WeaponActionsTest, AnAimedRocketFliesStraightForItsArmingDelayThenTurnsOntoAFigureAndStrikesIt) {
    game::Unit* target = DropFigure(5);
    game::ItemController* rocket = DropItem("RANGE", "HomingRocket", 0);
    ASSERT_TRUE(target && rocket);
    Seconds(2);
    auto* charge = rocket->gameObject()->GetComponent<game::BombForce>();
    auto* impact = rocket->gameObject()->GetComponentInChildren<game::ActiveBombWithImpact>();
    ASSERT_TRUE(charge && impact);
    // A contact ending before the rocket is fired does not set it off.
    Collision2D bounce;
    bounce.gameObject = target->BodyParts()[0]->gameObject();
    int blasts = 0;
    charge->StartExplosion.AddListener([&] { ++blasts; });
    impact->OnCollisionExit2D(bounce);
    EXPECT_EQ(blasts, 0);
    Pin(rocket, {0, 1.5f}, 0);
    for (const Ref<Rigidbody2D>& rb : rocket->Rigidbodies()) rb->SetConstraints(RigidbodyConstraints2D::None);
    // Homing has to be switched on before the rocket is used; the other rocket test leaves this
    // out and its rocket flies straight up.
    rocket->Activity()->StartLookAt(true);  // the popup's aim: the rocket will home
    const float hp = PartsHp(*target);
    RunOk(R"([{"use": ")" + rocket->gameObject()->name + R"("}, {"frames": 2}])");
    ASSERT_TRUE(charge->Arming);
    // Together with the two frames already run, this stops roughly 0.07 s before the arming delay
    // ends. The next 0.6 s therefore leave about half a second for turning.
    Seconds(charge->DelayArming - 0.1f);
    EXPECT_NEAR(charge->rig->transform().up().x, 0, 0.02f) << "straight up until armed";
    Seconds(0.6f);
    // The sideways part of the nose direction is the sine of its tilt, so 0.4 stands for a turn of
    // about 24 degrees to the right.
    EXPECT_GT(charge->rig->transform().up().x, 0.4f) << "turned towards the figure on the right";
    Seconds(2);
    EXPECT_EQ(blasts, 1);
    EXPECT_LT(PartsHp(*target), hp - 30) << "struck";
}

TEST_F(WeaponActionsTest, ABiteReachesOnlyAnEnemyWithinRangeInFrontOfTheMouth) {
    game::Unit* biter = DropFigure(0);
    game::Unit* victim = DropFigure(3);
    ASSERT_TRUE(biter && victim);
    Seconds(2);
    GameObject* head = nullptr;
    for (const Ref<game::BodyParts>& p : biter->BodyParts())
        if (p->gameObject()->name == "Head") head = p->gameObject();
    ASSERT_NE(head, nullptr);
    // A mouth a little in front of the face, looking the way the figure faces.
    GameObject* mouth = GameObject::Create("Mouth", &head->transform());
    mouth->transform().SetLocalPosition({0.12f, 0, 0});
    auto* bite = head->AddComponent<game::Devour>();
    bite->pivot = &mouth->transform();
    bite->rangeAttack = 1.2f;
    bite->dmgDefault = 7;
    // A full load leaves distance as the reason why the first attempt does not bite.
    bite->currentTimeload = bite->ReloadTime;
    int bites = 0;
    bite->OnDevour.AddListener([&](game::BodyParts*) { ++bites; });
    game::ActivityUnit* behaviour = biter->ActivityUnit();
    behaviour->targetEnemy = victim;
    bite->OnActiveUnit(behaviour);
    EXPECT_EQ(bites, 0) << "three units away is out of reach";
    // Stepped up to face the victim: the bite lands once per reload.
    for (Rigidbody2D* rb : victim->gameObject()->GetComponentsInChildren<Rigidbody2D>())
        rb->SetPosition(rb->position() - Vec2{2.4f, 0});
    // The victim was moved from 3 to about 0.6, inside the reach of 1.2. All its bodies were
    // shifted by the same amount, which keeps the figure's pose. Its health is read after these
    // frames, so harm from the move itself is not counted as a bite.
    driver->RunFrames(2);
    const float hp = victim->currentHp;
    bite->OnActiveUnit(behaviour);
    bite->OnActiveUnit(behaviour);
    EXPECT_EQ(bites, 1);
    EXPECT_NEAR(victim->currentHp, hp - 7, 0.5f);
}

TEST_F(WeaponActionsTest, ASpikeOnAFiguresArmHurtsOthersByTheArmsMomentumAndNeverItsOwnFigure) {
    game::Unit* wearer = DropFigure(0);
    game::Unit* other = DropFigure(3);
    ASSERT_TRUE(wearer && other);
    Seconds(2);
    game::BodyParts* arm = nullptr;
    for (const Ref<game::BodyParts>& p : wearer->BodyParts())
        if (p->gameObject()->name == "ArmDownR") arm = p.Get();
    ASSERT_NE(arm, nullptr);
    // A customize part sits two levels below the limb: the limb, its mount, the spike.
    GameObject* mount = GameObject::Create("Mount", &arm->transform());
    GameObject* spike = GameObject::Create("Spike", &mount->transform());
    spike->layer = arm->gameObject()->layer;
    spike->AddComponent<BoxCollider2D>();
    auto* melee = spike->AddComponent<game::CustomizesMelee>();
    // The new component gets a frame to set itself up before its body and collider are read.
    driver->RunFrames(1);
    ASSERT_EQ(melee->rgBody.Get(), arm->rgBody.Get());
    for (const Ref<game::BodyParts>& p : wearer->BodyParts())
        for (Collider2D* own : {p->polygonCollider.Get(), p->BoneCollider.Get()})
            if (own) {
                EXPECT_TRUE(Physics2D::GetIgnoreCollision(melee->collider.Get(), own)) << p->gameObject()->name;
            }
    // A blow lands by the limb's momentum, once per DPSTime, and only above StartImpact.
    Collision2D touch;
    touch.gameObject = other->BodyParts()[0]->gameObject();
    Rigidbody2D* limb = arm->rgBody.Get();
    const float hp = other->currentHp;
    limb->SetVelocity({2.4f, 0});
    melee->OnCollisionEnter2D(touch);
    EXPECT_FLOAT_EQ(other->currentHp, hp) << "too slow";
    limb->SetVelocity({6, 0});
    // Damage is the base value plus speed times mass times the physics parameter. With a mass of
    // 0.5 and a parameter of 2, a speed of 6 would add 6 points.
    const float expected = melee->defaultDmg + 6 * limb->mass() * melee->defaultParameterPhysic;
    EXPECT_NEAR(melee->Damage(), expected, 1e-3f);
    melee->OnCollisionEnter2D(touch);
    melee->OnCollisionEnter2D(touch);  // the same instant: rationed
    EXPECT_NEAR(other->currentHp, hp - expected, 0.01f);
}

TEST_F(WeaponActionsTest, ASpraysParticlesTurnRedOneByOneAsTheyEnterWhatTheyStrike) {
    GameObject* crate = Spawn("WoodenBox", {0, 4});
    ASSERT_NE(crate, nullptr);
    driver->RunFrames(1);
    auto* crateBody = crate->GetComponent<Rigidbody2D>();
    crateBody->SetPosition({0, 4});
    crateBody->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    // A spray below the crate shooting straight up, beside one that shoots past it.
    GameObject* nozzle = GameObject::Create("Spray");
    nozzle->layer = 1;
    nozzle->transform().SetPosition(Vec3{0, 2.2f, 0});
    auto* spray = nozzle->AddComponent<ParticleSystem>();
    spray->shapeEnabled = false;
    spray->simulationSpace = ParticleSimulationSpace::World;
    spray->startSpeed = MinMaxFloat{3};
    spray->startLifetime = MinMaxFloat{3};
    // With no steady rate and no looping, particles come only from the two Emit calls, so the
    // totals of five and five can be exact.
    spray->rateOverTime = 0;
    spray->looping = false;
    spray->startColor = MinMaxColor(Color{1, 1, 1, 1});
    nozzle->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    auto* shot = nozzle->AddComponent<game::ProjectileParticel>();
    shot->ImpactLayer = 1 << crate->layer;
    driver->RunFrames(1);
    spray->Emit(5);
    driver->RunFrames(12);
    spray->Emit(5);  // a later puff, still on its way when the first has arrived
    // At speed 3 the first puff has flown 0.2 + 0.35 s and risen about 1.65, from 2.2 to 3.85; the
    // second has risen about 1.05, to 3.25. The crate's lower edge has to lie between these
    // heights, so changing the speed, the frames or the nozzle height can break the test.
    Seconds(0.35f);
    int red = 0, white = 0;
    for (const ParticleSystem::Particle& p : spray->particles()) {
        // The physics query gives an independent answer for every particle, against which its
        // triggered flag is compared.
        const bool inCrate = Physics2D::OverlapPoint(spray->WorldPosition(p), shot->ImpactLayer) != nullptr;
        EXPECT_EQ(p.triggered, inCrate) << p.position.y;
        (p.startColor.g == 0 && p.startColor.r == 1 && p.startColor.a == 1 ? red : white) += 1;
    }
    EXPECT_EQ(red, 5) << "the first puff has entered the crate";
    EXPECT_EQ(white, 5) << "the later one has not yet";
}

TEST_F(WeaponActionsTest, ASwordsBladeRestsAfterABlowAndCutsAgainOnlyOnceClearOfTheFigure) {
    game::Unit* target = DropFigure(1);
    game::ItemController* sword = DropItem("MELEE", "Sword", -3);
    ASSERT_TRUE(target && sword);
    Seconds(2);
    auto* rest = sword->gameObject()->GetComponentInChildren<game::DurationMelee>();
    ASSERT_NE(rest, nullptr);
    GameObject* blade = rest->gameObject();
    // The blade's layer shows its state: layerMaskImpact while it can cut, layerMaskBlock while it
    // rests. The loop below watches for these two changes.
    EXPECT_EQ(blade->layer, rest->layerMaskImpact);
    const float hp = PartsHp(*target);
    // Thrown point first into the figure's side.
    for (const Ref<Rigidbody2D>& rb : sword->Rigidbodies()) {
        rb->SetPosition({1 - 0.3f - 0.6f, 1.35f});
        rb->SetRotation(0);
        rb->SetVelocity({8, 0});
        rb->SetAngularVelocity(0);
    }
    // Minus one means not seen yet. Both values hold frame numbers, so their difference divided by
    // 60 gives the length of the rest in seconds.
    long rested = -1, back = -1;
    for (int i = 0; i < 120 && back < 0; ++i) {
        driver->RunFrames(1);
        if (rested < 0 && blade->layer == rest->layerMaskBlock) rested = Time::frameCount();
        if (rested >= 0 && blade->layer == rest->layerMaskImpact) back = Time::frameCount();
    }
    ASSERT_GE(rested, 0) << "the blow sends the blade to rest";
    EXPECT_LT(PartsHp(*target), hp - sword->Dmg);
    // The sword may stay lodged in the figure for all 120 frames, or come free by itself. Both
    // outcomes are accepted, and only the first needs the sword to be taken out by hand.
    if (back < 0) {
        // Still in the figure it passed into: it waits; taken out, it can cut again.
        EXPECT_TRUE(rest->InsideFigure());
        for (const Ref<Rigidbody2D>& rb : sword->Rigidbodies()) rb->SetPosition({-6, 2});
        for (int i = 0; i < 10 && back < 0; ++i) {
            driver->RunFrames(1);
            if (blade->layer == rest->layerMaskImpact) back = Time::frameCount();
        }
    }
    ASSERT_GE(back, 0);
    EXPECT_GE((back - rested) / 60.0f, rest->DurationDelayAtk);
    EXPECT_FALSE(rest->InsideFigure()) << "it hits again only once clear";
}

TEST_F(WeaponActionsTest, TheFightButtonArmsTwoFiguresOfNoTeamWithPistolsAndTheyFightUntilOneDies) {
    game::Unit* a = DropFigure(-3);
    game::Unit* b = DropFigure(3);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(DropItem("RANGE", "Glock", -2.6f) && DropItem("RANGE", "Glock", 2.6f));
    Seconds(2);
    ASSERT_EQ(a->TeamID(), 0);
    ASSERT_EQ(b->TeamID(), 0);
    RunOk(R"([{"fight": true}, {"frames": 2}])");  // the FIGHT button
    EXPECT_EQ(a->AllItemInHand().size(), 1u);
    EXPECT_EQ(b->AllItemInHand().size(), 1u);
    int seconds = 0;
    // The limit of 30 simulated seconds ends the loop if neither figure dies, and the check after
    // it then reports the health of both.
    while (!a->isDeath && !b->isDeath && seconds < 30) {
        Seconds(1);
        ++seconds;
    }
    EXPECT_TRUE(a->isDeath || b->isDeath) << a->currentHp << " / " << b->currentHp;
    // Both figures must have been hurt, so a fight in which only one of them shoots does not pass.
    EXPECT_LT(a->currentHp, a->MaxHp - 10);
    EXPECT_LT(b->currentHp, b->MaxHp - 10);
    EXPECT_GT(Plays("Sounds/ShotPistol"), 4);
}

}  // namespace
}  // namespace bb::scenario
