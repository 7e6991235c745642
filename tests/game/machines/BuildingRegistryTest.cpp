// The snap searches over placed blocks (the nearest pair within range, the first found winning a
// tie, range inclusive, a group's own blocks left out) and the rule of merging two groups.
#include "game/machines/BuildingRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/machines/BuildingObject.h"
#include "game/machines/GroupController.h"

namespace game {
namespace {

class BuildingRegistryTest : public ::testing::Test {
protected:
    // A block at `at` with snap points at those offsets.
    BuildingObject* Block(bb::Vec2 at, std::vector<bb::Vec2> points) {
        bb::GameObject* go = bb::GameObject::Create("Block" + std::to_string(registry.BuildingObjects.size()));
        go->transform().SetPosition(at);
        auto* block = go->AddComponent<BuildingObject>();
        for (size_t i = 0; i < points.size(); ++i) {
            bb::GameObject* p = bb::GameObject::Create("P" + std::to_string(i), &go->transform());
            p->transform().SetLocalPosition(bb::Vec3{points[i], 0});
            block->Points.emplace_back(&p->transform());
        }
        registry.AddBuildingObject(block);
        return block;
    }
    GroupController* Group(std::initializer_list<BuildingObject*> blocks) {
        auto* group = bb::GameObject::Create("Group")->AddComponent<GroupController>();
        for (BuildingObject* b : blocks) group->InToGroup(b, false);
        group->MakeCacheALlPoint();
        return group;
    }
    static bb::Vec2 At(const bb::Ref<bb::Transform>& t) { return t->position().xy(); }

    bb::Engine engine;
    BuildingRegistry registry;
};

TEST_F(BuildingRegistryTest, NearestPairWithinRangeFirstFoundWinsATieAndTheRangeIsInclusive) {
    BuildingObject* main = Block({0, 0}, {{0, 0}, {1, 0}});
    BuildingObject* a = Block({3, 0}, {{0, 0}});   // 2 from main's second point: exactly the range
    BuildingObject* b = Block({-1, 0}, {{0, 0}});  // 1 from main's first point: the same as c
    BuildingObject* c = Block({2, 0}, {{0, 0}});   // 1 from main's second point, found after b
    DataNearlyObj near = registry.GetPointsNearMain(main, 2);
    ASSERT_TRUE(near);
    EXPECT_EQ(near.BuildingObject.Get(), b);
    EXPECT_EQ(At(near.MainMinPoint), (bb::Vec2{0, 0}));
    EXPECT_EQ(At(near.NearlyPoint), (bb::Vec2{-1, 0}));
    // Only the block at exactly the range remains: it still counts.
    registry.BuildingObjects = {bb::Ref<BuildingObject>(main), bb::Ref<BuildingObject>(a)};
    near = registry.GetPointsNearMain(main, 2);
    ASSERT_TRUE(near);
    EXPECT_EQ(near.BuildingObject.Get(), a);
    EXPECT_EQ(At(near.MainMinPoint), (bb::Vec2{1, 0}));
    EXPECT_FALSE(registry.GetPointsNearMain(main, 1.99f)) << "out of range: nothing";
    EXPECT_FALSE(registry.GetPointsNearMain(nullptr, 2));
    (void)c;
}

TEST_F(BuildingRegistryTest, GroupSearchSkipsItsOwnBlocksAndNamesTheMemberOwningThePoint) {
    BuildingObject* m1 = Block({0, 0}, {{0, 0}});
    BuildingObject* m2 = Block({1, 0}, {{0, 0}});
    BuildingObject* out = Block({2.5f, 0}, {{0, 0}});  // 1.5 from m2, 2.5 from m1
    GroupController* group = Group({m1, m2});
    ASSERT_EQ(group->PointsCache().size(), 2u);
    const DataNearlyGroup near = registry.GetPointsNearGroup(group, 2);
    ASSERT_TRUE(near);
    EXPECT_EQ(near.TargetBuildingObject.Get(), out);
    EXPECT_EQ(near.MainBuildingObject.Get(), m2);
    EXPECT_EQ(At(near.MainMinPoint), (bb::Vec2{1, 0}));
    // A block the group lets go of is outside it again.
    group->OutGroup(m2, true);
    const DataNearlyGroup again = registry.GetPointsNearGroup(group, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.TargetBuildingObject.Get(), m2);
    EXPECT_EQ(again.MainBuildingObject.Get(), m1);
}

TEST_F(BuildingRegistryTest, TheSmallerGroupHandsItsBlocksToTheLargerAndATieGoesToTheCaller) {
    struct Case {
        int callerSize, otherSize;
        bool callerKept;
    };
    for (const Case c : {Case{3, 5, false}, Case{5, 3, true}, Case{4, 4, true}}) {
        std::vector<BuildingObject*> mine, theirs;
        for (int i = 0; i < c.callerSize; ++i) mine.push_back(Block({float(i), 0}, {{0, 0}}));
        for (int i = 0; i < c.otherSize; ++i) theirs.push_back(Block({float(i), 5}, {{0, 0}}));
        GroupController* caller = Group({});
        for (BuildingObject* b : mine) caller->InToGroup(b, false);
        GroupController* other = Group({});
        for (BuildingObject* b : theirs) other->InToGroup(b, false);
        GroupController* kept = caller->GroupInToGroup(other);
        GroupController* gone = kept == caller ? other : caller;
        EXPECT_EQ(kept == caller, c.callerKept) << c.callerSize << " into " << c.otherSize;
        EXPECT_EQ(kept->BlockCount(), c.callerSize + c.otherSize);
        EXPECT_EQ(kept->PointsCache().size(), size_t(c.callerSize + c.otherSize));
        EXPECT_TRUE(gone->gameObject()->IsDestroying());
        for (BuildingObject* b : theirs) EXPECT_EQ(b->Group(), kept);
        for (BuildingObject* b : mine) {
            EXPECT_EQ(b->Group(), kept);
            EXPECT_EQ(b->transform().parent(), &kept->transform());
        }
        // Every block keeps its place in the world.
        EXPECT_FLOAT_EQ(theirs.back()->transform().position().y, 5);
        EXPECT_FLOAT_EQ(mine.back()->transform().position().x, float(c.callerSize - 1));
        registry.BuildingObjects.clear();
    }
}

}  // namespace
}  // namespace game
