// Pictures of the figures for looking at: every kind standing, one with holes and wounds, one
// burning and one frozen. They go to $BRAWLBOX_SHOTS when set (else a temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/MeshCanBreak.h"
#include "game/pools/PoolExtension.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

constexpr const char* kKinds[] = {"Human",       "Soldier", "Doctor",   "Ninja", "Robot",
                                  "WoodenDummy", "Zombie",  "Skeleton", "Giant", "Kid"};

class FigureShotsTest : public FigureScenario {
protected:
    std::filesystem::path ShotPath(const std::string& name) {
        const char* dir = std::getenv("BRAWLBOX_SHOTS");
        // An empty variable counts as unset, so the pictures then go to the shots folder under the
        // test's data directory.
        std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : dataDir / "shots";
        std::filesystem::create_directories(folder);
        return folder / name;
    }
    void Frame(Vec2 centre, float size) {
        Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        camera->transform().SetPosition(Vec3{centre, -10});
        camera->orthographicSize = size;
    }
    void Shoot(const std::string& name) {
        // One frame runs first so that the picture is drawn with the camera where Frame just put
        // it.
        driver->RunFrames(1);
        EXPECT_TRUE(host->SaveScreenshot(ShotPath(name))) << name;
    }
};

// Blows at world points of a part: holes and wounds where they land.
void Hit(game::Unit* unit, const std::string& part, Vec2 offset, float dmg, int hole) {
    // A missing part fails the test but returns only from this helper, so the caller's remaining
    // blows still land.
    Transform* t = unit->transform().Find(part);
    ASSERT_TRUE(t) << part;
    auto* p = t->gameObject()->GetComponent<game::BodyParts>();
    // The offset is added in world axes to the part's position and does not turn with the part.
    p->TakeDmg(dmg, {t->position().xy() + offset}, nullptr, game::MeshMaterial::METAL, hole, false);
}

TEST_F(FigureShotsTest, EveryKindStanding) {
    // Ten figures spaced 1.05 apart run from -4.75 to 4.7, which centres the row near x 0.
    float x = -4.75f;
    for (const char* kind : kKinds) {
        // The Giant is spawned 0.45 higher than the rest, at 1.57 instead of 1.12.
        ASSERT_TRUE(SpawnUnit(kind, {x, kStandY + (std::string(kind) == "Giant" ? 0.45f : 0)})) << kind;
        x += 1.05f;
    }
    Frame({0.0f, 2.3f}, 2.85f);
    Seconds(2);
    Shoot("kinds_standing.png");
    // The three close-ups move the camera along the same row from left to right without simulating
    // more than the single frame each shot runs.
    Frame({-3.7f, 1.0f}, 1.25f);
    Shoot("kinds_closeup_1.png");
    Frame({0.5f, 1.0f}, 1.25f);
    Shoot("kinds_closeup_2.png");
    Frame({4.2f, 1.25f}, 1.35f);
    Shoot("kinds_closeup_3.png");
}

TEST_F(FigureShotsTest, HolesAndWounds) {
    std::vector<game::Unit*> units;
    float x = -1.6f;
    for (const char* kind : {"Human", "Robot", "Zombie"}) {
        units.push_back(SpawnUnit(kind, {x, kStandY}));
        x += 1.6f;
    }
    Seconds(1);
    // Each figure gets the same blows, so the materials can be compared side by side. The two on
    // BodyUp lie on opposite sides of its centre to keep their holes apart.
    for (game::Unit* u : units) {
        Hit(u, "Head", {0.05f, 0.02f}, 6, 2);
        Hit(u, "BodyUp", {-0.04f, 0.1f}, 8, 3);
        Hit(u, "BodyUp", {0.05f, -0.12f}, 6, 1);
        Hit(u, "BodyDown", {0.03f, 0.0f}, 7, 2);
        Hit(u, "LegUpR", {0.0f, 0.1f}, 9, 2);
        Hit(u, "ArmUpR", {0.0f, -0.05f}, 5, 1);
        Hit(u, "LegDownL", {0.0f, 0.0f}, 5, 1);
    }
    driver->RunFrames(6);
    Frame({0, 1.0f}, 1.3f);
    Shoot("wounds.png");
}

TEST_F(FigureShotsTest, Burning) {
    game::Unit* human = SpawnUnit("Human", {-0.9f, kStandY});
    game::Unit* dummy = SpawnUnit("WoodenDummy", {0.9f, kStandY});
    Seconds(1);
    auto part = [](game::Unit* u, const char* name) {
        return u->transform().Find(name)->gameObject()->GetComponent<game::BodyParts>();
    };
    // The fires start on different parts, the torso's lower piece and a forearm, and the picture
    // is taken 1.4 seconds later while they have had time to develop.
    human->TriggerFire(part(human, "BodyDown"), 0, 1, 0.1f);
    dummy->TriggerFire(part(dummy, "ArmDownR"), 0, 1, 0.1f);
    Seconds(1.4f);
    Frame({0, 1.0f}, 1.3f);
    Shoot("burning.png");
}

TEST_F(FigureShotsTest, Frozen) {
    game::Unit* human = SpawnUnit("Human", {-0.9f, kStandY});
    game::Unit* soldier = SpawnUnit("Soldier", {0.9f, kStandY}, true);
    Seconds(1);
    // Freezes every part of both figures; the soldier faces left, so the ice is seen on both
    // facings.
    for (game::Unit* u : {human, soldier})
        for (const auto& ref : u->bodyParts) ref->StartFreeze();
    Seconds(0.5f);
    Frame({0, 1.0f}, 1.3f);
    Shoot("frozen.png");
}

TEST_F(FigureShotsTest, PunchingAndClawing) {
    game::Unit* human = SpawnUnit("Human", {-0.45f, kStandY});
    game::Unit* zombie = SpawnUnit("Zombie", {0.45f, kStandY});
    Seconds(1);
    // The attack is asked for again on each of 20 frames, about a third of a second, so the
    // picture catches the blows in motion. The 0.9 equals the gap between the figures at spawn.
    for (int f = 0; f < 20; ++f) {
        human->ReadyAttack(zombie, 0.9f);
        zombie->ReadyAttack(human, 0.9f);
        driver->RunFrames(1);
    }
    Frame({0, 1.0f}, 1.2f);
    Shoot("punching.png");
}

TEST_F(FigureShotsTest, DressedWalkingAndDead) {
    game::Unit* police = SpawnUnit("Human", {-1.8f, kStandY});
    game::Unit* chef = SpawnUnit("Doctor", {0, kStandY});
    game::Unit* sporty = SpawnUnit("Ninja", {1.8f, kStandY});
    Seconds(0.5f);
    // The clothes fall on their heads and dress them.
    float x = -1.8f;
    // The outfits drop at x -1.8, 0 and 1.8, the same places and order as the figures, so each
    // lands on its own wearer.
    for (const char* outfit : {"ClothesPolice", "ClothesChef", "ClothesSporty"}) {
        ASSERT_TRUE(game::Spawn(game::FindResourceObj(outfit, game::TypeResourceObj::NONE), Vec3{x, 3.2f, 0}))
            << outfit;
        x += 1.8f;
    }
    // Leaves time for the clothes to fall from y 3.2 and be put on before the first picture.
    Seconds(2);
    Frame({0, 1.0f}, 1.6f);
    Shoot("dressed.png");
    // Changed only after the dressed picture is taken: one figure walks right, one dies and one
    // turns round, so the second picture shows how clothes follow each of these.
    chef->xDir = 1;
    sporty->OnShockDeath();
    police->Flip();
    Seconds(1.6f);
    Frame({0.4f, 1.0f}, 1.6f);
    Shoot("walking_and_dead.png");
}

}  // namespace
}  // namespace bb::scenario
