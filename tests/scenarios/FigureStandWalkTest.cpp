// A figure on flat ground: it stands, walks where xDir points, and turns round.
#include <gtest/gtest.h>

#include <cmath>

#include "game/figures/BodyParts.h"
#include "scenarios/FigureScenario.h"

namespace bb::scenario {
namespace {

// Drives figures on flat ground through spawning, standing, walking and turning, and reads most
// results from the JSON entries the scenario reports for units. PointOf turns a JSON pair into a
// vector, and ExpectUpright compares part positions within one such snapshot, so a new entry must
// be fetched after time has run. Figures are changed either directly through their Unit or by
// script steps; the last test checks that both views agree and that bad steps end with code 2.
Vec2 PointOf(const Json& p) {
    return {p[0].get<float>(), p[1].get<float>()};
}

class FigureStandWalkTest : public FigureScenario {
protected:
    // The head is above the upper trunk, which is above the lower trunk, well off the ground.
    void ExpectUpright(const Json& u) {
        Vec2 head = PointOf(PartEntry(u, "Head")["pos"]);
        Vec2 up = PointOf(PartEntry(u, "BodyUp")["pos"]);
        Vec2 down = PointOf(PartEntry(u, "BodyDown")["pos"]);
        EXPECT_GT(head.y, up.y + 0.25f);
        EXPECT_GT(up.y, down.y + 0.15f);
        EXPECT_GT(up.y, 0.85f);
    }
};

TEST_F(FigureStandWalkTest, StandsThirtySecondsWithTheHeadAboveTheTrunk) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    ASSERT_TRUE(unit);
    const std::string id = unit->id;
    Seconds(1);
    // Taken after a second so that the cost of landing stays out of the last check, which wants
    // exactly this value and not MaxHp.
    const float landed = UnitEntry(id)["currentHp"].get<float>();  // touching down may cost a hair
    EXPECT_GT(landed, 99);
    for (int second = 1; second <= 30; ++second) {
        Seconds(1);
        Json u = UnitEntry(id);
        // A fatal check, because ExpectUpright and the dead flag below would otherwise index into
        // a null entry.
        ASSERT_FALSE(u.is_null());
        SCOPED_TRACE("second " + std::to_string(second));
        ExpectUpright(u);
        EXPECT_FALSE(u["dead"].get<bool>());
    }
    Json u = UnitEntry(id);
    EXPECT_LT(std::fabs(PointOf(u["pos"]).x), 0.3f) << "it did not wander off";
    EXPECT_FLOAT_EQ(u["currentHp"].get<float>(), landed) << "standing costs nothing";
}

TEST_F(FigureStandWalkTest, EveryKindStandsOnItsOwn) {
    const char* kinds[] = {"Soldier", "Doctor",   "Ninja", "Robot", "WoodenDummy",
                           "Zombie",  "Skeleton", "Giant", "Kid"};
    std::vector<std::string> ids;
    float x = -8;
    for (const char* kind : kinds) {
        // The conversion to std::string makes this compare the text; two char pointers would be
        // compared by address. The Giant needs a higher start than the other kinds.
        game::Unit* unit = SpawnUnit(kind, {x, std::string(kind) == "Giant" ? 1.6f : kStandY});
        ASSERT_TRUE(unit) << kind;
        ids.push_back(unit->id);
        // Nine figures two apart, starting at -8, end at x = 8, which keeps them from leaning on
        // each other.
        x += 2;
    }
    Seconds(8);
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        Json u = UnitEntry(ids[i]);
        ASSERT_FALSE(u.is_null());
        EXPECT_EQ(u["codeName"], kinds[i]);
        Vec2 head = PointOf(PartEntry(u, "Head")["pos"]);
        Vec2 up = PointOf(PartEntry(u, "BodyUp")["pos"]);
        // These margins are looser than those of ExpectUpright (0.15 and 0.6 against 0.25 and
        // 0.85), since one set of limits serves all nine kinds.
        EXPECT_GT(head.y, up.y + 0.15f);
        EXPECT_GT(up.y, 0.6f);
        EXPECT_EQ(u["parts"].size(), 15u);
    }
}

TEST_F(FigureStandWalkTest, WalksWhereXDirPointsAndStopsAtZero) {
    game::Unit* unit = SpawnUnit("Human", {0, kStandY});
    Seconds(1);
    unit->xDir = 1;
    Seconds(4);
    Json u = UnitEntry(unit->id);
    // The figure was spawned at x = 0, so its position is also the distance walked; 2 to 8 in four
    // seconds allows averages from 0.5 to 2 m/s.
    const float walked = PointOf(u["pos"]).x;
    EXPECT_GT(walked, 2.0f) << "about a metre a second";
    EXPECT_LT(walked, 8.0f);
    ExpectUpright(u);

    unit->xDir = 0;
    Seconds(2);
    // Read two seconds after xDir went to zero, so the steps it takes to come to rest do not count
    // as drifting.
    const float stopped = PointOf(UnitEntry(unit->id)["pos"]).x;
    Seconds(2);
    EXPECT_NEAR(PointOf(UnitEntry(unit->id)["pos"]).x, stopped, 0.2f) << "standing again";

    // Facing and walking direction are both changed, as the checks below want a facing of -1 and
    // more than two metres gained to the left of the stopping place.
    unit->Flip();
    unit->xDir = -1;
    Seconds(4);
    u = UnitEntry(unit->id);
    EXPECT_EQ(u["facing"], -1);
    EXPECT_LT(PointOf(u["pos"]).x, stopped - 2.0f);
    ExpectUpright(u);
}

TEST_F(FigureStandWalkTest, TheDriverSpawnsAndReportsFigures) {
    auto lines = RunOk(R"([{"spawn": {"template": "Ninja", "at": [1, 1.12], "left": true}}, {"frames": 30},
                            {"query": "units"}])");
    // Only the query puts out a line; the spawn and frames steps add none.
    ASSERT_EQ(lines.size(), 1u);
    const Json& units = lines[0]["units"];
    ASSERT_EQ(units.size(), 1u);
    const Json& u = units[0];
    EXPECT_EQ(u["codeName"], "Ninja");
    EXPECT_EQ(u["facing"], -1);
    EXPECT_EQ(u["team"], 0);
    EXPECT_FALSE(u["dead"].get<bool>());
    EXPECT_NEAR(u["currentHp"].get<float>(), u["MaxHp"].get<float>(), 1) << "only the landing";
    EXPECT_NEAR(PointOf(u["pos"]).x, 1, 0.2f);
    int heads = 0, trunks = 0;
    for (const Json& p : u["parts"]) {
        const std::string name = p["name"];
        // Each comparison adds 0 or 1, so the sums count the matching names: BodyUp and BodyDown
        // make the two trunks.
        heads += name.find("Head") != std::string::npos;
        trunks += name.find("Body") != std::string::npos;
        EXPECT_GT(p["pixels"].get<int>(), 20) << name;
        EXPECT_GT(p["hp"].get<float>(), 0) << name;
        for (const char* flag : {"broken", "burning", "corroded", "frozen"})
            EXPECT_FALSE(p[flag].get<bool>()) << name;
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(trunks, 2);

    // Run hands back the exit code, where RunOk is for scripts that must succeed; the message has
    // to name the unknown template.
    EXPECT_EQ(Run(R"([{"spawn": {"template": "NoSuchFigure", "at": [0, 1]}}])"), 2);
    EXPECT_NE(err.str().find("NoSuchFigure"), std::string::npos);
    // The template is a good one here; the step is refused for its facing key, as the side is
    // given by left.
    EXPECT_EQ(Run(R"([{"spawn": {"template": "Human", "at": [0, 1], "facing": 1}}])"), 2);
}

// The set step reaches any reflected field of a figure's components, by the figure's index in the
// units query or its id; anything it cannot resolve is a bad script naming the step.
TEST_F(FigureStandWalkTest, TheDriverSetsReflectedFieldsOfFigures) {
    auto lines = RunOk(R"([{"spawn": {"template": "Human", "at": [0, 1.12]}}, {"seconds": 1},
        {"set": {"unit": 0, "component": "Unit", "field": "xDir", "value": 1}}, {"seconds": 3},
        {"query": "units"}])");
    ASSERT_EQ(lines.size(), 1u);
    const Json u = lines[0]["units"][0];
    EXPECT_GT(PointOf(u["pos"]).x, 2) << "it walks";
    const std::string id = u["id"];
    // The raw string is closed and reopened around the id, leaving the JSON quotes in place on
    // both sides. The first step finds the figure by id and the next two by index 0.
    RunOk(R"([{"set": {"unit": ")" + id + R"(", "component": "Unit", "field": "xDir", "value": 0}},
              {"set": {"unit": 0, "part": "Head", "component": "BodyParts", "field": "IsCanBurn", "value": false}},
              {"set": {"unit": 0, "component": "Unit", "field": "BurnColor", "value": [0, 1, 0, 1]}}])");
    game::Unit* unit = nullptr;
    // The loop keeps the last Unit it meets, which is the right one because this test spawns a
    // single figure.
    host->engine().ForEachObject([&](GameObject& go) {
        if (auto* found = go.GetComponent<game::Unit>()) unit = found;
    });
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->xDir, 0);
    EXPECT_EQ(unit->BurnColor, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(unit->transform().Find("Head")->gameObject()->GetComponent<game::BodyParts>()->IsCanBurn);

    // Pairs a faulty step with the text its error must contain: index 5 with one figure in the
    // world has to be reported as "unit 5".
    struct Bad {
        const char* step;
        const char* names;
    };
    const Bad bad[] = {
        {R"({"set": {"unit": 5, "component": "Unit", "field": "xDir", "value": 1}})", "unit 5"},
        {R"({"set": {"unit": "nobody", "component": "Unit", "field": "xDir", "value": 1}})", "nobody"},
        {R"({"set": {"unit": 0, "component": "Wheel", "field": "xDir", "value": 1}})", "Wheel"},
        {R"({"set": {"unit": 0, "component": "Unit", "field": "speed", "value": 1}})", "speed"},
        {R"({"set": {"unit": 0, "component": "Unit", "field": "xDir", "value": "fast"}})", "xDir"},
        {R"({"set": {"unit": 0, "component": "Unit", "field": "isDeath", "value": 1}})", "isDeath"},
        {R"({"set": {"unit": 0, "component": "Unit", "field": "BurnColor", "value": [1, 0]}})", "BurnColor"},
        {R"({"set": {"unit": 0, "part": "Tail", "component": "BodyParts", "field": "IsCanBurn", "value": true}})", "Tail"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.step);
        // Steps are counted from zero, so the harmless frames step in front makes the bad one step
        // 1 and shows that the number in the message is the real position.
        EXPECT_EQ(Run(std::string(R"([{"frames": 1}, )") + b.step + "]"), 2);
        EXPECT_NE(err.str().find("step 1 (set)"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(b.names), std::string::npos) << err.str();
    }
    // Several of the bad steps carry the value 1 for xDir, so one that was applied before being
    // refused would show here.
    EXPECT_EQ(unit->xDir, 0) << "bad steps change nothing";
}

}  // namespace
}  // namespace bb::scenario
