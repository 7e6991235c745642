// The world registry of a sandbox map: spawning through it, the figure count and its limit, undo,
// deleting and clearing, and the nearest-enemy search with its tie rule.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "scenarios/WorldScenario.h"

namespace bb::scenario {
namespace {

using WorldRegistryTest = WorldScenario;

std::vector<std::string> HistoryNames(const Json& registry) {
    std::vector<std::string> names;
    for (const Json& entry : registry["history"]) names.push_back(entry["name"]);
    return names;
}

TEST_F(WorldRegistryTest, SpawnStepRegistersEachKindAndRecordsTheHistory) {
    RunOk(R"([{"spawn": {"template": "Human", "at": [0, 1.2]}},
              {"spawn": {"template": "Knife", "at": [1, 1]}},
              {"spawn": {"template": "WoodenBox", "at": [3, 1]}},
              {"frames": 2}])");
    Json reg = Ask("registry");
    EXPECT_EQ(reg["units"], 1);
    EXPECT_EQ(reg["items"], 1);
    EXPECT_EQ(reg["materials"], 1);
    EXPECT_EQ(reg["CurLimitUnit"], 1);
    EXPECT_EQ(reg["limitUnit"], 50);  // the map's own value, not the bare default
    ASSERT_EQ(reg["history"].size(), 3u);
    EXPECT_EQ(Ask("items")[0]["codeName"], "Knife");
    EXPECT_EQ(Ask("units")[0]["codeName"], "Human");
    // A missing template spawns nothing and registers nothing.
    EXPECT_FALSE(registry->SpamUnit("NoSuchFigure", {0, 1, 0}));
    EXPECT_FALSE(registry->SpamItem("NoSuchItem", {0, 1, 0}));
    // An object that is not an item is refused by SpamItem and leaves the lists as they were.
    EXPECT_FALSE(registry->SpamItem("WoodenBox", {5, 1, 0}));
    EXPECT_EQ(Ask("registry")["history"].size(), 3u);
    EXPECT_EQ(Run(R"([{"spawn": {"template": "Knife", "type": "UNIT"}}])"), 2);
}

TEST_F(WorldRegistryTest, FiguresCountUpToTheMapLimit) {
    const int limit = registry->limitUnit;
    for (int i = 0; i < limit; ++i) ASSERT_NE(SpawnUnit("Human", {-15.0f + 0.6f * i, 1.2f}), nullptr);
    driver->RunFrames(2);
    EXPECT_EQ(registry->CurLimitUnit, limit);
    EXPECT_GE(registry->CurLimitUnit, registry->LimitUnit());  // the touch layer now refuses figures
    // Items and objects are not counted.
    SpawnItem("Knife", {0, 3});
    EXPECT_EQ(registry->CurLimitUnit, limit);
}

TEST_F(WorldRegistryTest, UndoRemovesTheLastSpawnButKeepsTheCount) {
    game::Unit* human = SpawnUnit("Human", {-2, 1.2f});
    Spawn("WoodenBox", {2, 1});
    driver->RunFrames(2);
    RunOk(R"([{"registry": "ClearLatestCache"}, {"frames": 1}])");
    Json reg = Ask("registry");
    EXPECT_EQ(HistoryNames(reg), std::vector<std::string>{human->gameObject()->name});
    EXPECT_TRUE(Ask("materials").empty());
    RunOk(R"([{"registry": "ClearLatestCache"}, {"frames": 1}])");
    reg = Ask("registry");
    EXPECT_EQ(reg["units"], 0);
    EXPECT_TRUE(Ask("units").empty());
    EXPECT_EQ(reg["CurLimitUnit"], 1);  // undo does not give the figure back to the limit
    RunOk(R"([{"registry": "ClearLatestCache"}, {"frames": 1}])");  // nothing left: nothing happens
    EXPECT_EQ(Ask("registry")["CurLimitUnit"], 1);
}

TEST_F(WorldRegistryTest, DeletingAFigureLowersTheCountAndClearingEmptiesEverything) {
    game::Unit* a = SpawnUnit("Human", {-2, 1.2f});
    SpawnUnit("Soldier", {2, 1.2f});
    SpawnItem("Knife", {0, 1});
    Spawn("BrickBlock", {5, 1});
    driver->RunFrames(2);
    // Deleting through any part of the figure finds its root.
    game::BodyParts* part = a->BodyParts().front().Get();
    registry->ClearCacheSelected(part->gameObject());
    driver->RunFrames(1);
    EXPECT_EQ(registry->CurLimitUnit, 1);
    EXPECT_EQ(Ask("units").size(), 1u);
    // Deleting the same figure again (already gone) changes nothing.
    registry->RemoveUnit(nullptr);
    EXPECT_EQ(registry->CurLimitUnit, 1);

    RunOk(R"([{"registry": "ClearCacheObj"}, {"frames": 1}])");
    Json reg = Ask("registry");
    EXPECT_EQ(reg["CurLimitUnit"], 0);
    EXPECT_EQ(reg["units"], 0);
    EXPECT_EQ(reg["items"], 0);
    EXPECT_TRUE(reg["history"].empty());
    EXPECT_TRUE(Ask("units").empty());
    EXPECT_TRUE(Ask("materials").empty());
    RunOk(R"([{"registry": "ClearLatestCache"}, {"frames": 1}])");  // the history is empty
    EXPECT_EQ(Ask("registry")["CurLimitUnit"], 0);
}

TEST_F(WorldRegistryTest, DeletingAPlainDecorationWithAPictureKeepsIt) {
    GameObject* ground = GameObject::Find("Ground");
    ASSERT_NE(ground, nullptr);
    registry->ClearCacheSelected(ground);
    driver->RunFrames(1);
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
}

TEST_F(WorldRegistryTest, DeletingInsideABuilderGroupStopsBelowTheGroup) {
    GameObject* group = GameObject::Create("Group");
    group->tag = game::BattleManager::kGroupBuilderTag;
    GameObject* crate = Spawn("WoodenBox", {0, 1});
    crate->transform().SetParent(&group->transform(), true);
    GameObject* picture = crate->transform().Find("Visual")->gameObject();
    registry->ClearCacheSelected(picture);  // the crate is the root: the group is not climbed
    driver->RunFrames(1);
    EXPECT_TRUE(Ask("materials").empty());
    EXPECT_NE(GameObject::Find("Group"), nullptr);
    // The group itself as the root: the last touched body is deleted instead.
    GameObject* second = Spawn("WoodenBox", {2, 1});
    second->transform().SetParent(&group->transform(), true);
    registry->lastTouched = second;
    registry->ClearCacheSelected(group);
    driver->RunFrames(1);
    EXPECT_TRUE(Ask("materials").empty());
    EXPECT_NE(GameObject::Find("Group"), nullptr);
}

TEST_F(WorldRegistryTest, AWholeGroupHandedInGoesAndTheLastTouchedThingOutsideItStays) {
    // A structure that fell off the map is handed in as its group object.
    GameObject* group = GameObject::Create("Group");
    group->tag = game::BattleManager::kGroupBuilderTag;
    GameObject* inside = Spawn("WoodenBox", {0, 1});
    inside->transform().SetParent(&group->transform(), true);
    registry->lastTouched = Spawn("WoodenBox", {3, 1});
    registry->ClearCacheSelected(group);
    driver->RunFrames(1);
    EXPECT_EQ(GameObject::Find("Group"), nullptr);
    ASSERT_EQ(Ask("materials").size(), 1u) << Ask("materials").dump();
    EXPECT_NEAR(Ask("materials")[0]["pos"][0].get<float>(), 3, 0.01f);
}

// Figures pinned at exact points so that distances tie exactly.
struct Placed {
    float x;
    int team;
    bool dead = false;
};
struct NearestCase {
    const char* what;
    int centreTeam;              // the centre figure stands at x = 0
    std::vector<Placed> others;  // in registry order
    int expected;                // index into others, -1 for none
    float expectedDistance;
};

class NearestEnemyTable : public WorldRegistryTest {
protected:
    std::vector<game::Unit*> Place(int centreTeam, const std::vector<Placed>& others) {
        std::vector<game::Unit*> all{SpawnUnit("Human", {0, 3})};
        for (const Placed& p : others) all.push_back(SpawnUnit("Human", {p.x, 3}));
        driver->RunFrames(1);  // first activation (the sandbox puts everybody in team 0)
        all[0]->SetTeamID(centreTeam);
        for (size_t i = 0; i < others.size(); ++i) {
            all[i + 1]->SetTeamID(others[i].team);
            all[i + 1]->isDeath = others[i].dead;
        }
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->rgMainMovement->SetPosition({i == 0 ? 0.0f : others[i - 1].x, 3});
        return all;
    }
};

TEST_F(NearestEnemyTable, LaterFigureWinsATieAndTeamsAreRespected) {
    const NearestCase cases[] = {
        {"tie, team 0 fights team 0: the later one", 0, {{-2, 0}, {2, 0}}, 1, 2},
        {"nearest wins", 0, {{-1, 0}, {2, 0}}, 0, 1},
        {"own team left out", 1, {{1, 1}, {3, 2}}, 1, 3},
        {"team 0 targets every team", 0, {{-3, 1}, {3, 5}}, 1, 3},
        {"team 2 targets team 0", 2, {{-4, 2}, {4, 0}}, 1, 4},
        {"only own team: none", 2, {{1, 2}, {2, 2}}, -1, std::numeric_limits<float>::max()},
        {"dead left out", 0, {{1, 0, true}, {2, 0}}, 1, 2},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.what);
        registry->ClearCacheObj();
        driver->RunFrames(1);
        std::vector<game::Unit*> all = Place(c.centreTeam, c.others);
        float dis = 0;
        game::Unit* found = registry->GetNearestEnemy(all[0], dis, {}, true, {});
        EXPECT_EQ(found, c.expected < 0 ? nullptr : all[c.expected + 1]);
        EXPECT_FLOAT_EQ(dis, c.expectedDistance);
    }
}

TEST_F(NearestEnemyTable, PointAndObjectSearchesIgnoreTeamsAndKeepTheTieRule) {
    std::vector<game::Unit*> all = Place(1, {{-2, 1}, {2, 1}, {6, 1}});
    float dis = 0;
    // From the point at the centre figure: the centre itself is the nearest.
    EXPECT_EQ(registry->GetNearestEnemy(Vec2{0, 3}, dis, {}, true, {}), all[0]);
    // Leaving it out, the two at 2 tie and the later wins; no team test.
    EXPECT_EQ(registry->GetNearestEnemy(Vec2{0, 3}, dis, {}, true, {all[0]}), all[2]);
    EXPECT_FLOAT_EQ(dis, 2);
    // Code names left out leave nobody.
    EXPECT_EQ(registry->GetNearestEnemy(Vec2{0, 3}, dis, {"Human"}, true, {}), nullptr);
    // The figure's own team is left out, its pets too.
    all[0]->SetTeamID(0);
    EXPECT_EQ(registry->GetNearestEnemy(all[0], dis, {}, true, {all[2]}), all[1]);
    // Colliders of a figure leave that figure out.
    std::vector<Ref<Collider2D>> colliders{all[0]->BodyParts().front()->polygonCollider};
    EXPECT_EQ(registry->GetNearestEnemyWithList({0, 3}, dis, colliders, true), all[2]);
    // The object variant measures from the object's position.
    EXPECT_NE(registry->GetNearestEnemy(all[3]->gameObject(), dis, true), nullptr);
}

// The search looks only near the centre (figures ordered by x); it must pick what a scan of every
// figure in the registry's order picks: nearest, the later one on a tie, teams, the dead and the
// left-out ones skipped. A crowd with shared places and equal distances on both sides of the centre.
TEST_F(NearestEnemyTable, SearchNearTheCentreFindsWhatAScanOfEveryFigureFinds) {
    constexpr int kFigures = 40;
    std::vector<game::Unit*> all;
    for (int i = 0; i < kFigures; ++i) all.push_back(SpawnUnit("Human", {0, 3}));
    driver->RunFrames(1);
    for (int i = 0; i < kFigures; ++i) {
        // Whole and half metres repeat, so places coincide and distances tie on either side.
        const float x = static_cast<float>((i * 7) % 23 - 11) * 0.5f, y = 3.0f + static_cast<float>((i * 5) % 3);
        all[i]->rgMainMovement->SetPosition({x, y});
        all[i]->SetTeamID(i % 3);
        all[i]->isDeath = i % 11 == 4;
    }
    auto scan = [&](Vec2 centre, const game::Unit* self, int team, const game::Unit* ignored, float& best) {
        best = std::numeric_limits<float>::max();
        game::Unit* kept = nullptr;
        for (const Ref<game::Unit>& ref : registry->units) {
            game::Unit* u = ref.Get();
            if (!u || u->isDeath || u == self || u == ignored || (team != 0 && u->teamID == team)) continue;
            if (const float d = Vec2::Distance(centre, u->PosMain()); d <= best) best = d, kept = u;
        }
        return kept;
    };
    int ties = 0;
    for (int i = 0; i < kFigures; ++i) {
        SCOPED_TRACE(i);
        game::Unit* centre = all[i];
        const std::vector<Ref<game::Unit>> ignores{Ref<game::Unit>(all[(i + 1) % kFigures])};
        float expected = 0, dis = 0;
        game::Unit* want = scan(centre->PosMain(), centre, centre->teamID, all[(i + 1) % kFigures], expected);
        EXPECT_EQ(registry->GetNearestEnemy(centre, dis, {}, true, ignores), want);
        EXPECT_EQ(dis, expected);
        // From a point, teams do not count and nobody is left out but the dead.
        const Vec2 point = centre->PosMain() + Vec2{0.25f, 0};
        want = scan(point, nullptr, 0, nullptr, expected);
        EXPECT_EQ(registry->GetNearestEnemy(point, dis, {}, true, {}), want);
        EXPECT_EQ(dis, expected);
        for (const Ref<game::Unit>& ref : registry->units)
            ties += ref.Get() != want && !ref->isDeath && Vec2::Distance(point, ref->PosMain()) == expected;
    }
    EXPECT_GT(ties, 0) << "the crowd should hold equal distances";
}

TEST_F(WorldRegistryTest, BodyPartsAreFoundByIdOnlyWhileTheirFigureIsListed) {
    game::Unit* a = SpawnUnit("Human", {-2, 1.2f});
    game::Unit* b = SpawnUnit("Human", {2, 1.2f});
    driver->RunFrames(2);
    game::BodyParts* partB = b->BodyParts().back().Get();
    EXPECT_EQ(registry->SearchBodyParts(partB->BodyPartsID(), true), partB);
    EXPECT_EQ(registry->SearchBodyParts(b->gameObject()->InstanceIdText(), false), nullptr);  // not a part
    EXPECT_EQ(registry->SearchBodyParts("not a number", false), nullptr);
    EXPECT_EQ(registry->GetUnitWithID(a->id), a);
    EXPECT_EQ(registry->GetUnitWithGID(b->gameObject()->InstanceIdText()), b);
    b->UpdateHp(0);  // dead
    EXPECT_EQ(registry->SearchBodyParts(partB->BodyPartsID(), true), nullptr);
    EXPECT_EQ(registry->SearchBodyParts(partB->BodyPartsID(), false), partB);
    registry->RemoveUnit(b);
    EXPECT_EQ(registry->SearchBodyParts(partB->BodyPartsID(), false), nullptr);
}

TEST_F(WorldRegistryTest, CameraFollowsAFigureUntilItDies) {
    game::Unit* a = SpawnUnit("Human", {4, 1.2f});
    driver->RunFrames(2);
    registry->CameraFollow(a->rgMainMovement->gameObject() ? &a->rgMainMovement->transform() : nullptr, a);
    driver->RunFrames(2);
    Json cam = Ask("camera");
    EXPECT_NEAR(cam["position"][0].get<float>(), a->PosMain().x, 0.05f);
    EXPECT_EQ(Ask("registry")["camUnit"], a->id);
    a->UpdateHp(0);
    driver->RunFrames(1);
    EXPECT_TRUE(Ask("registry")["camTarget"].is_null());
}

TEST_F(WorldRegistryTest, SelecteMapWithoutMapsOnlyChangesTheBackground) {
    registry->ColorBackgroundCameras = {Color::FromBytes(10, 20, 30), Color::FromBytes(200, 100, 50)};
    registry->SelecteMap(1);
    EXPECT_EQ(registry->Camera()->backgroundColor, Color::FromBytes(200, 100, 50));
    registry->SelecteMap(7);  // no such map: nothing changes
    EXPECT_EQ(registry->Camera()->backgroundColor, Color::FromBytes(200, 100, 50));
}

}  // namespace
}  // namespace bb::scenario
