// Every figure kind walks across every sandbox map and back, and stands for minutes, without
// wearing itself out; falls and throws still hurt.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

constexpr const char* kKinds[] = {"Human",       "Soldier", "Doctor",   "Ninja", "Robot",
                                  "WoodenDummy", "Zombie",  "Skeleton", "Giant", "Kid"};
constexpr const char* kSandboxMaps[] = {"MapCity", "MapDesert", "MapSnow"};

float SpawnHeight(const std::string& kind) {
    return kind == "Giant" ? 1.6f : 1.12f;
}

struct WalkCase {
    std::string map, kind;
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.kind << " on " << c.map;
}

class FigureWalkTest : public FigureScenario, public ::testing::WithParamInterface<WalkCase> {
protected:
    float X(const std::string& id) { return UnitEntry(id)["pos"][0].get<float>(); }
    void Walk(int direction) {
        RunOk(R"([{"set": {"unit": 0, "component": "Unit", "field": "xDir", "value": )" +
              std::to_string(direction) + "}}]");
    }
};

// 60 s towards the right-hand wall (most kinds reach it and keep walking into it), turn, 60 s
// back. One figure per world: walking figures would meet and pile up at the walls.
TEST_P(FigureWalkTest, WalksAMinuteTurnsAndWalksBackUnhurt) {
    const WalkCase& c = GetParam();
    EnterMap(c.map);
    game::Unit* unit = SpawnUnit(c.kind, {-12, SpawnHeight(c.kind)});
    ASSERT_TRUE(unit);
    const std::string id = unit->id;
    Seconds(1.5f);
    const float landed = UnitEntry(id)["currentHp"].get<float>();
    const float start = X(id);

    Walk(1);
    Seconds(60);
    Json u = UnitEntry(id);
    ASSERT_FALSE(u.is_null());
    EXPECT_FALSE(u["dead"].get<bool>());
    EXPECT_GE(u["currentHp"].get<float>(), 0.95f * landed) << "walking out";
    const float turn = X(id);
    EXPECT_GT(turn, start + 6) << "it walked";

    unit->Flip();
    Walk(-1);
    Seconds(60);
    u = UnitEntry(id);
    ASSERT_FALSE(u.is_null());
    EXPECT_FALSE(u["dead"].get<bool>());
    EXPECT_EQ(u["facing"], -1);
    EXPECT_GE(u["currentHp"].get<float>(), 0.95f * landed) << "walking back";
    EXPECT_LT(X(id), turn - 6) << "it walked back";
}

std::vector<WalkCase> AllCases() {
    std::vector<WalkCase> cases;
    for (const char* map : kSandboxMaps)
        for (const char* kind : kKinds) cases.push_back({map, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(KindsOnMaps, FigureWalkTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             return info.param.map + "_" + info.param.kind;
                         });

using FigureStandFallTest = FigureScenario;

// Standing figures do not touch each other: all kinds share one world.
TEST_F(FigureStandFallTest, EveryKindStandsThreeMinutesAtFullHp) {
    std::vector<std::string> ids;
    std::vector<float> landed;
    float x = -13.5f;
    for (const char* kind : kKinds) {
        game::Unit* unit = SpawnUnit(kind, {x, SpawnHeight(kind)});
        ASSERT_TRUE(unit) << kind;
        ids.push_back(unit->id);
        x += 3;
    }
    Seconds(1.5f);
    for (const std::string& id : ids) landed.push_back(UnitEntry(id)["currentHp"].get<float>());
    Seconds(180);
    for (size_t i = 0; i < ids.size(); ++i) {
        Json u = UnitEntry(ids[i]);
        ASSERT_FALSE(u.is_null()) << kKinds[i];
        EXPECT_FALSE(u["dead"].get<bool>()) << kKinds[i];
        EXPECT_EQ(u["currentHp"].get<float>(), landed[i]) << kKinds[i];
    }
}

// The map's floor is ground: a figure dropped from high up, or thrown, is hurt when it lands, and
// the floor thuds.
TEST_F(FigureStandFallTest, FallsAndThrowsHurtAndTheFloorThuds) {
    game::Unit* dropped = SpawnUnit("Human", {-6, 9});
    game::Unit* thrown = SpawnUnit("Human", {6, kStandY});
    ASSERT_TRUE(dropped && thrown);
    const std::string droppedId = dropped->id, thrownId = thrown->id;
    Seconds(1.5f);
    const float before = UnitEntry(thrownId)["currentHp"].get<float>();
    host->audio().ClearPlayLog();
    for (const Ref<game::BodyParts>& part : thrown->BodyParts())
        if (game::BodyParts* p = part.Get()) p->rgBody->SetVelocity({-9, 11});
    Seconds(4);
    Json d = UnitEntry(droppedId), t = UnitEntry(thrownId);
    EXPECT_LT(d["currentHp"].get<float>(), d["MaxHp"].get<float>() - 2) << "the fall hurt";
    EXPECT_LT(t["currentHp"].get<float>(), before - 2) << "the throw hurt";
    EXPECT_GT(host->audio().CountPlays(game::BodyParts::kConcreteSound), 0) << "the landing thudded";
}

}  // namespace
}  // namespace bb::scenario
