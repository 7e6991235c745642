/*
 * Checks a map that iterates in insertion order while offering lookup by key. The tests change it
 * by inserting, replacing, erasing, copying and moving, then compare both the key order and the
 * lookups, since the two must stay in step after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/util/OrderedMap.h"

namespace game {
namespace {

using Map = OrderedMap<std::string, int>;

std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, IteratesInInsertionOrderAndReplacesInPlace) {
    Map map;
    map.insert_or_assign("c", 1);
    map.insert_or_assign("a", 2);
    // operator[] adds a missing key at the end, just as insert_or_assign does.
    map["b"] = 3;
    map.insert_or_assign("c", 4);  // keeps its first position
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(map.at("c"), 4);
    // try_emplace leaves an existing entry alone and says so with false; the 9 is discarded.
    EXPECT_FALSE(map.try_emplace("a", 9).second);
    EXPECT_EQ(map.at("a"), 2);
    // A missing key makes at throw, while Find answers with a null pointer.
    EXPECT_THROW(map.at("zz"), std::out_of_range);
    EXPECT_EQ(map.Find("zz"), nullptr);
}

TEST(OrderedMapTest, EraseKeepsTheOrderOfTheOthers) {
    Map map{{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};
    EXPECT_EQ(map.erase("two"), 1u);
    EXPECT_EQ(map.erase("two"), 0u);
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"one", "three", "four"}));
    // An erased key loses its place, so adding it again puts it last.
    map["two"] = 22;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"one", "three", "four", "two"}));
    EXPECT_TRUE(map.contains("two"));
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesKeepLookups) {
    Map original{{"x", 1}, {"y", 2}};
    Map copy = original;
    // Writing through the copy would show up in the original if the copy's lookups still led to
    // the original's entries.
    copy.at("x") = 100;
    copy.erase("y");
    EXPECT_EQ(original.at("x"), 1);
    EXPECT_TRUE(original.contains("y"));
    EXPECT_EQ(copy.size(), 1u);

    Map assigned;
    // The target starts non-empty to show that assignment replaces its content and drops the old
    // key.
    assigned["old"] = 5;
    assigned = original;
    EXPECT_EQ(KeysOf(assigned), (std::vector<std::string>{"x", "y"}));
    assigned.at("y") = 7;
    EXPECT_EQ(original.at("y"), 2);

    Map moved = std::move(assigned);
    EXPECT_EQ(moved.at("y"), 7);
    // Erasing after the move shows that lookup and order still agree in the new owner.
    moved.erase("x");
    EXPECT_EQ(KeysOf(moved), (std::vector<std::string>{"y"}));
    EXPECT_TRUE(original == (Map{{"x", 1}, {"y", 2}}));
    // Equality includes order: the same pairs inserted the other way round are not equal.
    EXPECT_FALSE(original == (Map{{"y", 2}, {"x", 1}}));
}

}  // namespace
}  // namespace game
