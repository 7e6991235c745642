// Firearms, bullets and blades through the shipped templates in the City sandbox: reload rule,
// penetration budget, line shots, self-protection, stuck pellets and impact damage of blades and
// bats against meshes of different hardness.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/physics/Rigidbody2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/items/ActivityItem.h"
#include "game/items/weapons/ProjectileTrigger.h"
#include "game/items/weapons/Shooter.h"
#include "game/pools/PoolManager.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

class WeaponsTest : public WorldScenario {
protected:
    // Holds a free item still at a point, pointing right (the muzzle or tip towards +x).
    void Pin(game::ItemController* item, Vec2 at) {
        for (const Ref<Rigidbody2D>& rb : item->Rigidbodies()) {
            rb->SetPosition(at);
            rb->SetRotation(0);
            rb->SetVelocity({});
            rb->SetAngularVelocity(0);
            rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        }
        driver->RunFrames(1);
    }
    // Throws a free item at a speed along +x from a point, pointing right.
    void Throw(game::ItemController* item, Vec2 from, float speed) {
        for (const Ref<Rigidbody2D>& rb : item->Rigidbodies()) {
            rb->SetPosition(from);
            rb->SetRotation(0);
            rb->SetVelocity({speed, 0});
            rb->SetAngularVelocity(0);
        }
    }
    static std::map<std::string, float> PartHp(const game::Unit& unit) {
        std::map<std::string, float> hp;
        for (const Ref<game::BodyParts>& part : unit.BodyParts())
            hp[part->gameObject()->name] = part->currentBodyPartsHP;
        return hp;
    }
    static int Pixels(const game::Unit& unit) {
        int total = 0;
        for (const Ref<game::BodyParts>& part : unit.BodyParts())
            if (part->meshBreak) total += part->meshBreak->VisiblePixelCount();
        return total;
    }
    // The parts whose HP fell by a blow since `before`, with how much (feet shuffling on the
    // ground lose a little, which is no blow).
    static std::map<std::string, float> Hurt(const game::Unit& unit,
                                             const std::map<std::string, float>& before) {
        std::map<std::string, float> hurt;
        for (const auto& [name, hp] : PartHp(unit))
            if (hp < before.at(name) - 2) hurt[name] = before.at(name) - hp;
        return hurt;
    }
    std::vector<game::ProjectileTrigger*> Bullets() {
        std::vector<game::ProjectileTrigger*> out;
        host->engine().ForEachObject([&](GameObject& go) {
            if (!go.activeInHierarchy()) return;
            if (auto* b = go.GetComponent<game::ProjectileTrigger>()) out.push_back(b);
        });
        return out;
    }
    // Figures stand still for a second before a shot.
    void Settle() { Seconds(1); }
};

TEST_F(WeaponsTest, APistolFiresAtOnceThenByItsReloadTimeAndFreeSingleUsesSkipTheReload) {
    game::Unit* human = SpawnUnit("Human", {0, 1.2f});
    game::ItemController* glock = SpawnItem("Glock", {0.5f, 0.5f});
    ASSERT_TRUE(human && glock);
    Settle();
    human->SetItemInHand(glock);
    auto* shooter = glock->GetComponent<game::Shooter>();
    ASSERT_NE(shooter, nullptr);
    std::vector<long> shots;
    shooter->OnShooted.AddListener([&] { shots.push_back(Time::frameCount()); });
    const long start = Time::frameCount();
    glock->Activity()->ActiveItem(true, false);  // the holder fights with it: every frame
    driver->RunFrames(90);
    glock->Activity()->ActiveItem(false, false);
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots.front(), start + 1);  // the first shot needs no reload
    for (size_t i = 1; i < shots.size(); ++i) {
        const float gap = (shots[i] - shots[i - 1]) / 60.0f;
        EXPECT_GE(gap, shooter->ReloadTime);
        EXPECT_LE(gap, shooter->ReloadTime + 2 / 60.0f);
    }
    EXPECT_EQ(shots.size(), 1 + static_cast<size_t>((90 - 1) / (shots[1] - shots[0])));
    // Each shot is heard (the gun's named sound, once per shot).
    int heard = 0;
    const Json audio = Ask("audio");
    for (const Json& play : audio["plays"]) heard += play["clip"] == "Sounds/ShotPistol";
    EXPECT_EQ(heard, static_cast<int>(shots.size()));

    // Lying free, each use from the popup fires at once.
    game::ItemController* free = SpawnItem("Glock", {-3, 2});
    Seconds(0.5f);
    int freeShots = 0;
    free->GetComponent<game::Shooter>()->OnShooted.AddListener([&] { ++freeShots; });
    for (int i = 0; i < 3; ++i) RunOk(R"([{"use": ")" + free->gameObject()->name + R"("}, {"frames": 1}])");
    EXPECT_EQ(freeShots, 3);
    EXPECT_GE(Ask("projectiles").size(), 1u);
}

TEST_F(WeaponsTest, ABulletHurtsTheFigurePartItHitsAndCutsAHole) {
    game::Unit* human = SpawnUnit("Human", {3, 1.2f});
    game::ItemController* glock = SpawnItem("Glock", {0, 2});
    Settle();
    Pin(glock, {0, 1.0f});
    const auto before = PartHp(*human);
    const float hpBefore = human->currentHp;
    const int pixels = Pixels(*human);
    RunOk(R"([{"use": ")" + glock->gameObject()->name + R"("}])");
    Seconds(0.3f);
    const auto hurt = Hurt(*human, before);
    ASSERT_FALSE(hurt.empty());
    // A pistol round (budget 10) pierces at most two parts (4 each) and then stops.
    EXPECT_LE(hurt.size(), 2u);
    for (const auto& [name, dmg] : hurt) EXPECT_FLOAT_EQ(dmg, glock->Dmg) << name;
    EXPECT_FLOAT_EQ(human->currentHp, hpBefore - glock->Dmg * hurt.size());
    EXPECT_LT(Pixels(*human), pixels);  // a hole where it hit
    EXPECT_TRUE(Ask("projectiles").empty());
}

TEST_F(WeaponsTest, APenetratingBulletPaysEachObjectOutOfItsBudget) {
    // Three plastic barrels (resistance 4 each) before a figure; the round's budget is 10.
    std::vector<game::MaterialController*> barrels;
    for (float x : {1.5f, 2.5f, 3.5f})
        barrels.push_back(Spawn("PlasticBarrel", {x, 0.5f})->GetComponent<game::MaterialController>());
    game::Unit* human = SpawnUnit("Human", {5, 1.2f});
    game::ItemController* glock = SpawnItem("Glock", {0, 2});
    Settle();
    Pin(glock, {0, 0.5f});
    const auto before = PartHp(*human);
    std::vector<float> hp;
    for (auto* b : barrels) hp.push_back(b->currentHp);
    std::vector<float> pushes, used;
    game::ProjectileTrigger* bullet = nullptr;
    glock->GetComponent<game::Shooter>()->OnShooted.AddListener([&] {
        for (game::ProjectileTrigger* b : Bullets())
            if (b->Age() == 0 && !bullet) bullet = b;
    });
    RunOk(R"([{"use": ")" + glock->gameObject()->name + R"("}, {"frames": 1}])");
    ASSERT_NE(bullet, nullptr);
    const float push = bullet->ForceImpac;
    bullet->OnActiveEvent.AddListener([&] {
        pushes.push_back(bullet->ForceImpac);
        used.push_back(bullet->CurrentForceEliminate);
    });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(barrels[0]->currentHp, hp[0] - glock->Dmg);
    EXPECT_FLOAT_EQ(barrels[1]->currentHp, hp[1] - glock->Dmg);
    EXPECT_FLOAT_EQ(barrels[2]->currentHp, hp[2]);  // stopped by the check after the second
    EXPECT_TRUE(Hurt(*human, before).empty());
    // One event per pierce; the push falls by 15 % each time.
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_FLOAT_EQ(pushes[0], push * 0.85f);
    EXPECT_FLOAT_EQ(pushes[1], push * 0.85f * 0.85f);
    EXPECT_FLOAT_EQ(used[0], 4);  // the second event comes after the return has reset it
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bullet->CurrentForceEliminate, 0);  // reset by the return
}

TEST_F(WeaponsTest, ALineShotHurtsOnlyTheNearestBodyPartAndNotTheCrateBeforeIt) {
    game::MaterialController* crate =
        Spawn("WoodenBox", {1.3f, 1.2f})->GetComponent<game::MaterialController>();
    game::Unit* first = SpawnUnit("Human", {2.5f, 1.2f});
    game::Unit* second = SpawnUnit("Human", {3.5f, 1.2f});
    game::ItemController* laser = SpawnItem("LaserPistol", {0, 2});
    Settle();
    Pin(laser, {0, 1.0f});
    crate->rgBody->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    const float crateHp = crate->currentHp;
    const auto firstHp = PartHp(*first), secondHp = PartHp(*second);
    const int pixels = Pixels(*first);
    RunOk(R"([{"use": ")" + laser->gameObject()->name + R"("}, {"frames": 2}])");
    const auto hurt = Hurt(*first, firstHp);
    ASSERT_EQ(hurt.size(), 1u);
    EXPECT_FLOAT_EQ(hurt.begin()->second, laser->Dmg);
    EXPECT_LT(Pixels(*first), pixels);
    EXPECT_TRUE(Hurt(*second, secondHp).empty());
    EXPECT_FLOAT_EQ(crate->currentHp, crateHp);
    EXPECT_TRUE(Ask("projectiles").empty());  // an instant hit: nothing flies
}

TEST_F(WeaponsTest, AFiguresBulletFliesThroughItsOwnBodyToItsTarget) {
    game::Unit* shooterUnit = SpawnUnit("Human", {0, 1.2f});
    game::Unit* target = SpawnUnit("Human", {-3, 1.2f});
    game::ItemController* glock = SpawnItem("Glock", {0.5f, 0.5f});
    Settle();
    shooterUnit->SetItemInHand(glock);  // facing right, the target behind it
    Seconds(0.5f);
    const auto own = PartHp(*shooterUnit), theirs = PartHp(*target);
    game::ActivityUnit* behaviour = shooterUnit->ActivityUnit();
    behaviour->targetEnemy = target;
    auto* shooter = glock->GetComponent<game::Shooter>();
    shooter->currentTimeload = shooter->ReloadTime;
    shooter->OnActiveUnit(behaviour);  // the shot goes back through the shooter
    Seconds(0.5f);
    EXPECT_TRUE(Hurt(*shooterUnit, own).empty());
    EXPECT_FALSE(Hurt(*target, theirs).empty());
}

TEST_F(WeaponsTest, StuckPelletsLetGoAfterFifteenSecondsAndFlyAgainFromThePool) {
    game::Unit* human = SpawnUnit("Human", {2, 1.2f});
    game::ItemController* shotgun = SpawnItem("Remington870", {0, 2});
    Settle();
    Pin(shotgun, {0, 1.0f});
    const auto before = PartHp(*human);
    RunOk(R"([{"use": ")" + shotgun->gameObject()->name + R"("}])");
    Seconds(0.3f);
    std::vector<game::ProjectileTrigger*> stuck;
    for (game::ProjectileTrigger* b : Bullets())
        if (b->IsFixed) stuck.push_back(b);
    ASSERT_FALSE(stuck.empty());
    EXPECT_FALSE(Hurt(*human, before).empty());
    for (game::ProjectileTrigger* b : stuck) {
        ASSERT_NE(b->transform().parent(), nullptr);
        EXPECT_NE(b->transform().parent()->gameObject()->GetComponent<game::BodyParts>(), nullptr);
        EXPECT_FALSE(b->MyCollider->enabled());
        EXPECT_FALSE(b->myRigidbody->simulated());
    }
    Json q = Ask("projectiles");
    EXPECT_TRUE(std::any_of(q.begin(), q.end(), [](const Json& p) { return p["fixed"] == true; }));
    Seconds(14.4f);  // 14.7 s after the hit: still in
    for (game::ProjectileTrigger* b : stuck) EXPECT_TRUE(b->gameObject()->activeSelf());
    Seconds(0.6f);
    for (game::ProjectileTrigger* b : stuck) {
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_FALSE(b->IsFixed);
        EXPECT_TRUE(b->MyCollider->enabled());
        EXPECT_TRUE(b->myRigidbody->simulated());
        EXPECT_FLOAT_EQ(b->CurrentForceEliminate, 0);
    }
    // The same copies fly again and pierce: the figure is hurt once more.
    const auto again = PartHp(*human);
    RunOk(R"([{"use": ")" + shotgun->gameObject()->name + R"("}, {"frames": 2}])");
    int reused = 0;
    for (game::ProjectileTrigger* b : stuck)
        if (b->gameObject()->activeSelf()) {
            ++reused;
            EXPECT_GT(b->myRigidbody->velocity().x, 10);
        }
    EXPECT_GT(reused, 0);
    Seconds(0.3f);
    EXPECT_FALSE(Hurt(*human, again).empty());
}

struct BlowCase {
    const char* weapon;
    const char* figure;
    float speed;
    bool hurts, cuts;
};

TEST_F(WeaponsTest, BladesCutMeshesTheyAreHardEnoughForAndBluntWeaponsHurtByTheBlow) {
    const BlowCase cases[] = {
        {"Knife", "Human", 7, true, true},         // FLESH blade, FLESH mesh
        {"Knife", "Robot", 7, true, false},        // METAL mesh: hurt, not cut
        {"Axe", "WoodenDummy", 7, true, true},     // BRICK blade, WOODS mesh
        {"Sword", "Robot", 7, true, false},        // FLESH blade, METAL mesh
        {"BaseballBat", "Human", 7, true, false},  // blunt: no hole at all
        {"Knife", "Human", 2, false, false},       // below the speed a blow needs
        {"Trident", "Human", 7, true, true},       // FLESH prongs, FLESH mesh
        {"Katana", "WoodenDummy", 7, true, true},  // FLESH blade, WOODS mesh
        {"Chainsaw", "Robot", 7, true, false},     // FLESH chain, METAL mesh: hurt, not cut
        {"Chainsaw", "Human", 1, true, true},      // the running chain needs hardly any speed
    };
    // Six cases fit on the flat road; then the world is cleared and the next six start over.
    int index = 0;
    for (const BlowCase& c : cases) {
        const float x = -8 + 3.2f * (index % 6);
        if (index > 0 && index % 6 == 0) RunOk(R"([{"registry": "ClearCacheObj"}, {"frames": 2}])");
        ++index;
        SCOPED_TRACE(std::string(c.weapon) + " into " + c.figure + " at " + std::to_string(c.speed));
        game::Unit* unit = SpawnUnit(c.figure, {x + 1.2f, 1.2f});
        game::ItemController* weapon = SpawnItem(c.weapon, {x - 0.8f, 3});
        ASSERT_TRUE(unit && weapon);
        Settle();
        const auto before = PartHp(*unit);
        const int pixels = Pixels(*unit);
        // The tip a few centimetres from the figure's side.
        const float halfLength = weapon->Activity()->DirectionPoint->localPosition().x;
        Throw(weapon, {x + 1.2f - 0.28f - halfLength, 1.35f}, c.speed);
        Seconds(0.6f);
        // A blow takes at least the weapon's damage (base plus the speed term) off the part it hits.
        float biggest = 0;
        for (const auto& [name, dmg] : Hurt(*unit, before)) biggest = std::max(biggest, dmg);
        EXPECT_EQ(biggest >= weapon->Dmg, c.hurts) << biggest;
        EXPECT_EQ(Pixels(*unit) < pixels, c.cuts);
    }
}

// A figure picks each blade up and fights with it: the one it faces is hurt, the chainsaw's motor
// is heard while it cuts.
TEST_F(WeaponsTest, AFigureFightsWithEachLongBladeAndHurtsItsEnemy) {
    const struct {
        const char* weapon;
        const char* sound;  // heard while it is used, or nullptr
    } cases[] = {{"Trident", nullptr}, {"Katana", nullptr}, {"Chainsaw", "Sounds/ChainsawBuzz"}};
    float x = -7;
    int unit = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        game::Unit* fighter = SpawnUnit("Human", {x, 1.2f});
        game::Unit* enemy = SpawnUnit("Human", {x + 2.2f, 1.2f}, true);
        game::ItemController* weapon = SpawnItem(c.weapon, {x + 0.4f, 0.3f});
        ASSERT_TRUE(fighter && enemy && weapon);
        Settle();
        const int before = static_cast<int>(Ask("audio")["count"].get<int>());
        RunOk(Json::array({Json{{"behave", {{"unit", unit}, {"pickUp", true}, {"team", 1}, {"autoAttack", true}}}},
                           Json{{"behave", {{"unit", unit + 1}, {"team", 2}}}}})
                  .dump());
        ASSERT_EQ(weapon->User(), fighter);
        const float hp = enemy->currentHp;
        Seconds(4);
        EXPECT_EQ(weapon->User(), fighter);
        EXPECT_LT(enemy->currentHp, hp - 10) << "its blows reach and hurt";
        if (c.sound) {
            int heard = 0;
            const Json audio = Ask("audio");
            const Json& plays = audio["plays"];
            const int fresh = std::min<int>(audio["count"].get<int>() - before, static_cast<int>(plays.size()));
            for (int i = static_cast<int>(plays.size()) - fresh; i < static_cast<int>(plays.size()); ++i)
                heard += plays[i]["clip"] == c.sound;
            EXPECT_GE(heard, 4) << "the motor runs on while it is used";
        }
        x += 7;
        unit += 2;
    }
}

}  // namespace
}  // namespace bb::scenario
