/*
 * Checks the conversion between enum constants, their names and their numbers. Table-driven cases
 * cover parsing, including the split between enums that fall back to NONE and those that throw. A
 * template then walks the entry table of an enum and sends each name through printing and parsing.
 * The last test has several threads use the shared name cache at once and compares the addresses
 * they get.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/util/Enums.h"

namespace game {
namespace {

// One row of a parse table; being a template, it keeps the expected value typed for whichever enum
// is tested.
template <class E>
struct ParseCase {
    std::string text;
    E expected;
};

TEST(EnumNamesTest, ToEnumMatchesNamesIgnoringCaseAndFallsBackToNone) {
    // Names match as a whole after trimming and ignoring case, so UNITS is not UNIT. Text holding
    // an integer is taken as the constant's value: 3 gives RANGE and +14 gives CUSTOMIZES, while
    // 99 has no constant and 3.0 is not an integer, so both end as NONE.
    const std::vector<ParseCase<TabType>> tabs = {
        {"unit", TabType::UNIT},
        {"UNIT", TabType::UNIT},
        {"Range", TabType::RANGE},
        {" melee ", TabType::MELEE},
        {"customizes", TabType::CUSTOMIZES},
        {"3", TabType::RANGE},
        {"+14", TabType::CUSTOMIZES},
        {"nothing", TabType::NONE},
        {"", TabType::NONE},
        {"99", TabType::NONE},
        {"UNITS", TabType::NONE},
        {"3.0", TabType::NONE},
    };
    for (const auto& c : tabs) EXPECT_EQ(ToEnum<TabType>(c.text), c.expected) << '"' << c.text << '"';

    const std::vector<ParseCase<MeshMaterial>> materials = {
        {"", MeshMaterial::NONE},   {"metal", MeshMaterial::METAL}, {"Woods", MeshMaterial::WOODS},
        {"4", MeshMaterial::BRICK}, {"stone", MeshMaterial::NONE},
    };
    for (const auto& c : materials)
        EXPECT_EQ(ToEnum<MeshMaterial>(c.text), c.expected) << '"' << c.text << '"';

    EXPECT_EQ(ToEnum<TypeMod>("land_vehicle"), TypeMod::LAND_VEHICLE);
    // TypeMod has constants below zero, so a leading minus must be parsed as part of the number.
    EXPECT_EQ(ToEnum<TypeMod>("-1"), TypeMod::ROPE);
    EXPECT_EQ(ToEnum<TypeMod>("-2"), TypeMod::POWER);
    EXPECT_EQ(ToEnum<TypeTimeHSD>("none"), TypeTimeHSD::NONE);
    EXPECT_EQ(ToEnum<TypeTimeHSD>("two_week"), TypeTimeHSD::TWO_WEEK);
    EXPECT_EQ(ToEnum<AnimWeapons>("handgunarmr"), AnimWeapons::HandGunArmR);
    EXPECT_EQ(ToEnum<BundlState>("running"), BundlState::Running);
}

TEST(EnumNamesTest, EnumsWithoutNoneThrowNamingEnumAndText) {
    // Runs the callable and returns the text of the exception it raises. If nothing is thrown, the
    // fixed text contains none of the searched words, so the expectation fails instead of passing
    // unnoticed.
    auto messageOf = [](auto parse) {
        try {
            parse();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string typeMod = messageOf([] { ToEnum<TypeMod>("Dragons"); });
    EXPECT_NE(typeMod.find("TypeMod"), std::string::npos) << typeMod;
    EXPECT_NE(typeMod.find("Dragons"), std::string::npos) << typeMod;
    EXPECT_NE(messageOf([] { ToEnum<BundlState>(""); }).find("BundlState"), std::string::npos);
    EXPECT_NE(messageOf([] { ToEnum<ColliderType>("TRIANGLE"); }).find("ColliderType"), std::string::npos);
    EXPECT_NE(messageOf([] { ToEnum<TriggerPoint>("LATER"); }).find("TriggerPoint"), std::string::npos);
    // The Try variant reports the same mismatch as an empty optional, without throwing.
    EXPECT_FALSE(TryToEnum<TypeMod>("Dragons").has_value());
}

// Takes each table entry from value to name and back to value. An entry whose name parses to
// another constant fails here.
template <class E>
void ExpectNamesRoundTrip() {
    std::set<std::string> seen;
    for (const auto& entry : EnumEntries<E>()) {
        const std::string& name = ToStringCached(entry.value);
        EXPECT_EQ(name, entry.name);
        EXPECT_EQ(ToEnum<E>(name), entry.value) << name;
        // insert reports false for a name already in the set. Two constants sharing a name could
        // not both parse back to themselves.
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    }
}

TEST(EnumNamesTest, EveryConstantPrintsAndParsesBackToItself) {
    ExpectNamesRoundTrip<TypeTimeHSD>();
    ExpectNamesRoundTrip<TypeMod>();
    ExpectNamesRoundTrip<TabType>();
    ExpectNamesRoundTrip<MeshMaterial>();
    ExpectNamesRoundTrip<ColliderType>();
    ExpectNamesRoundTrip<TypeParameter>();
    ExpectNamesRoundTrip<TypeParameterSkill>();
    ExpectNamesRoundTrip<TriggerPoint>();
    ExpectNamesRoundTrip<BundlState>();
    ExpectNamesRoundTrip<SaveGameProps>();
    ExpectNamesRoundTrip<RawSaveGameKey>();
    ExpectNamesRoundTrip<AnimWeapons>();
    ExpectNamesRoundTrip<TypeResourceObj>();
    ExpectNamesRoundTrip<TypeResourceSprite>();
}

TEST(EnumNamesTest, ValuesAreTheDataFormatOnes) {
    // Pins the numbers themselves, since the round trip above would still pass if constants were
    // renumbered. Note that NONE need not be zero.
    EXPECT_EQ(EnumValue(TypeTimeHSD::NONE), 99999999);
    EXPECT_EQ(EnumValue(TypeMod::NEW), 22);
    EXPECT_EQ(EnumValue(TabType::CUSTOMIZES), 14);
    EXPECT_EQ(EnumValue(TypeParameterSkill::ATK_INTERVAL), 60);
    EXPECT_EQ(EnumValue(SaveGameProps::PLAYERDATA), 20);
    EXPECT_EQ(EnumValue(RawSaveGameKey::TUTORIAL_ITEM_VER), 50);
    EXPECT_EQ(EnumValue(AnimWeapons::SnowmanAtkR), 17);
    EXPECT_EQ(EnumEntries<TypeMod>().size(), 25u);
    EXPECT_EQ(EnumEntries<AnimWeapons>().size(), 18u);
}

TEST(EnumNamesTest, ValueThatIsNoConstantPrintsAsNumber) {
    EXPECT_EQ(ToStringCached(static_cast<TabType>(42)), "42");
    EXPECT_EQ(ToStringCached(static_cast<TypeMod>(-7)), "-7");
}

TEST(EnumNamesTest, CacheIsSharedAcrossThreads) {
    // Taken before the threads start, so it is the reference address that must stay valid while
    // other entries are being added.
    const std::string* first = &ToStringCached(TriggerPoint::AFTER_TAKEDAMAGE);
    std::vector<const std::string*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        // t is captured by value because the loop changes it. Each thread writes only its own
        // element of seen, and the vector is not resized, so no lock is needed.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                // The values run from 0 to 69 and mix constants with numbers that have none, such
                // as 11, so the threads compete to add both kinds of entry.
                ToStringCached(static_cast<TypeParameterSkill>(i % 70));
                seen[t] = &ToStringCached(TriggerPoint::AFTER_TAKEDAMAGE);
            }
        });
    }
    // Joining comes before the reads of seen, which would otherwise race with the writers.
    for (auto& thread : threads) thread.join();
    for (const std::string* p : seen) EXPECT_EQ(p, first);
    EXPECT_EQ(ToStringCached(TypeParameterSkill::MIN_ANGLE), "MIN_ANGLE");
    EXPECT_EQ(ToStringCached(static_cast<TypeParameterSkill>(11)), "11");
}

}  // namespace
}  // namespace game
