// Damage on a standing figure: a head at 0 HP kills, a snapped joint costs the part's HP, a dead
// figure goes limp and is removed after 120 s unless revived.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

Vec2 PointOf(const Json& p) {
    return {p[0].get<float>(), p[1].get<float>()};
}

class FigureDamageTest : public FigureScenario {
protected:
    game::BodyParts* Part(game::Unit* unit, const std::string& name) {
        Transform* t = unit->transform().Find(name);
        return t ? t->gameObject()->GetComponent<game::BodyParts>() : nullptr;
    }
};

TEST_F(FigureDamageTest, AHeadAtZeroHpKillsTheFigureAndMarksItPainful) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    game::BodyParts* head = Part(unit, "Head");
    ASSERT_TRUE(head);
    // Small blows first: the figure's HP stays well above 0, the head's runs out.
    const float blow = head->MaxBodyPartsHP / 3;
    for (int i = 0; i < 3; ++i)
        head->TakeDmg(blow, {head->transform().position().xy()}, nullptr, game::MeshMaterial::FLESH, 2,
                      false);
    Json u = UnitEntry(unit->id);
    EXPECT_TRUE(u["dead"].get<bool>());
    EXPECT_TRUE(unit->IsPainful);
    EXPECT_TRUE(PartEntry(u, "Head")["broken"].get<bool>());
    EXPECT_LT(PartEntry(u, "Head")["pixels"].get<int>(), 22 * 24) << "the blows cut holes";
}

// The map's floor is on the ground layer: landing thuds and costs a hair; the steps of a walking
// figure are silent and free.
TEST_F(FigureDamageTest, LandingOnTheFloorThudsAndStepsAreSilent) {
    host->audio().ClearPlayLog();
    game::Unit* unit = SpawnUnit("Human", {0, kStandY + 0.3f});
    Seconds(1.5f);
    EXPECT_GT(host->audio().CountPlays(game::BodyParts::kConcreteSound), 0) << "the ground is layer 6";
    Json u = UnitEntry(unit->id);
    const float landed = u["currentHp"].get<float>();
    EXPECT_LT(landed, u["MaxHp"].get<float>()) << "soft contacts cost a little";
    EXPECT_GT(landed, u["MaxHp"].get<float>() - 5);
    host->audio().ClearPlayLog();
    unit->xDir = 1;
    Seconds(5);
    EXPECT_EQ(host->audio().CountPlays(game::BodyParts::kConcreteSound), 0) << "footsteps";
    EXPECT_EQ(UnitEntry(unit->id)["currentHp"].get<float>(), landed);
}

TEST_F(FigureDamageTest, ASnappedJointTakesThePartsHpOffTheFigure) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    game::BodyParts* arm = Part(unit, "ArmUpR");
    game::BodyParts* hand = Part(unit, "HandR");
    arm->joint2D->SetBreakForce(60);
    const float armHp = arm->currentBodyPartsHP;
    const float hp = unit->currentHp;
    hand->rgBody->AddForce({0, 400}, ForceMode2D::Impulse);
    Seconds(0.5f);
    Json u = UnitEntry(unit->id);
    EXPECT_TRUE(PartEntry(u, "ArmUpR")["broken"].get<bool>());
    EXPECT_NEAR(u["currentHp"].get<float>(), hp - armHp, 0.5f) << "besides a knock or two on the ground";
    EXPECT_FALSE(u["dead"].get<bool>());
    EXPECT_EQ(unit->GetBodyParts(arm->BodyPartsID()), nullptr) << "the figure forgot the lost arm";
}

TEST_F(FigureDamageTest, ADeadFigureGoesLimpAndIsRemovedAfter120Seconds) {
    game::Unit* corpse = SpawnUnit("Human", {-2, kStandY});
    game::Unit* revived = SpawnUnit("Soldier", {2, kStandY});
    const std::string corpseId = corpse->id, revivedId = revived->id;
    Seconds(1);
    corpse->OnShockDeath();
    revived->OnShockDeath();
    Seconds(3);
    for (const std::string& id : {corpseId, revivedId}) {
        Json u = UnitEntry(id);
        EXPECT_TRUE(u["dead"].get<bool>());
        EXPECT_LT(PointOf(PartEntry(u, "BodyUp")["pos"]).y, 0.7f) << "limp on the ground";
    }
    EXPECT_NEAR(corpse->currentDelayClear, 3, 0.05f) << "the corpse clock counts the seconds dead";
    // Two minutes of lying still are not what is tested: the corpse clock jumps to a second before
    // the limit and the frames from there on run the removal as a long wait would.
    corpse->currentDelayClear = game::Unit::kCorpseSeconds - 1;
    revived->currentDelayClear = game::Unit::kCorpseSeconds - 1;
    revived->Revival();
    Seconds(0.5f);
    EXPECT_FALSE(UnitEntry(corpseId).is_null()) << "still there before 120 s";
    Seconds(1);
    EXPECT_TRUE(UnitEntry(corpseId).is_null()) << "removed 120 s after its death";
    Json u = UnitEntry(revivedId);
    ASSERT_FALSE(u.is_null()) << "a revived figure stays";
    EXPECT_FALSE(u["dead"].get<bool>());
    EXPECT_EQ(revived->currentDelayClear, 0) << "revival starts the corpse clock over";
    EXPECT_GT(u["currentHp"].get<float>(), 0.9f * u["MaxHp"].get<float>()) << "full HP, less getting up";
    Seconds(3);
    u = UnitEntry(revivedId);
    EXPECT_GT(PointOf(PartEntry(u, "Head")["pos"]).y, PointOf(PartEntry(u, "BodyDown")["pos"]).y)
        << "balance is back on: the head comes up again";
}

// A blow in the face makes a hole in the face, whichever way the figure looks: the picture of a
// left-facing head is mirrored, and so is the blow's place in it.
TEST_F(FigureDamageTest, AShotInTheFaceHolesTheFaceForBothFacings) {
    game::Unit* right = SpawnUnit("Human", {-3, kStandY});
    game::Unit* left = SpawnUnit("Human", {3, kStandY}, true);
    Seconds(1);
    for (auto [unit, facing] : {std::pair{right, 1}, std::pair{left, -1}}) {
        SCOPED_TRACE(facing);
        RunOk(R"([{"hit": {"unit": ")" + unit->id + R"(", "part": "Head", "offset": [)" +
              std::to_string(0.11f * facing) + R"(, 0.03], "dmg": 2, "hole": 2}}])");
        const game::MeshCanBreak& mesh = *unit->transform().Find("Head")->gameObject()->GetComponent<game::MeshCanBreak>();
        const Texture& base = *mesh.baseTexture;
        const Texture& shown = *mesh.cloneTexture;
        int cut = 0;
        float sumX = 0;
        for (int y = 0; y < base.height(); ++y)
            for (int x = 0; x < base.width(); ++x)
                if (base.GetPixel32(x, y).a != 0 && shown.GetPixel32(x, y).a == 0) {
                    ++cut;
                    sumX += static_cast<float>(x);
                }
        ASSERT_GT(cut, 0);
        // The picture looks to its right (+x): the face is the right half.
        EXPECT_GT(sumX / static_cast<float>(cut), base.width() * 0.5f + 2) << "the hole is in the face";
    }
}

}  // namespace
}  // namespace bb::scenario
