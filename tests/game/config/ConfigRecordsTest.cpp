/*
 * Checks the small lookups and conversions that config records offer on top of their plain fields.
 * Records are filled by hand or parsed from short JSON texts, then asked for prices, filtered
 * lists, enum values or parameters. The cases fix what happens at the edges: levels outside a
 * list, unknown names and absent keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/config/ConfigRecords.h"

namespace game {
namespace {

TEST(ConfigRecordsTest, PriceLookupsClampTheLevelIntoTheList) {
    struct Case {
        int level;
        std::optional<int> price;
    };
    // With two prices the valid indexes are 0 and 1, so level 5 becomes 1 and costs 200, while
    // level -1 becomes 0 and costs 100.
    const std::vector<Case> cases = {{0, 100}, {1, 200}, {5, 200}, {-1, 100}, {-100, 100}, {1000000, 200}};
    CustomizeConfigs table;
    table.CostSlotConfigs = {100, 200};
    table.CoinDmgConfigs = {100, 200};
    table.CoinHpConfigs = {100, 200};
    for (const auto& c : cases) {
        EXPECT_EQ(table.CoinOpenSlot(c.level), c.price) << c.level;
        EXPECT_EQ(table.CoinUpgradeDmg(c.level), c.price) << c.level;
        EXPECT_EQ(table.CoinUpgradeHp(c.level), c.price) << c.level;
    }
    // Each lookup reads its own list.
    table.CoinHpConfigs = {7};
    // With a single price the last index is 0, so level 3 becomes 0 and costs 7.
    EXPECT_EQ(table.CoinUpgradeHp(3), 7);
    EXPECT_EQ(table.CoinUpgradeDmg(3), 200);
    // An empty list has no price rather than reading outside it.
    EXPECT_EQ(CustomizeConfigs{}.CoinOpenSlot(0), std::nullopt);
}

ConfigItem Entry(const char* codeName, bool normal) {
    ConfigItem item;
    item.CodeName = codeName;
    item.IsNormalItem = normal;
    return item;
}

TEST(ConfigRecordsTest, ItemsNormalKeepsOnlyNormalEntriesInOrder) {
    MemoryItem category;
    category.ConfigItems = {Entry("a", false), Entry("b", false)};
    EXPECT_TRUE(category.ItemsNormal().empty());
    category.ConfigItems = {Entry("a", true), Entry("b", false), Entry("c", true)};
    const auto normal = category.ItemsNormal();
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].CodeName, "a");
    EXPECT_EQ(normal[1].CodeName, "c");
}

// Letter case does not matter in the names tried here. Unknown names are handled in two ways: time
// spans and animations fall back to NONE, while features and trigger points throw
// std::invalid_argument.
TEST(ConfigRecordsTest, NameAccessorsParseTheirTexts) {
    ConfigItem item;
    item.TimeHSDString = "month";
    EXPECT_EQ(item.TimeHSD(), TypeTimeHSD::MONTH);
    item.TimeHSDString = "forever";
    EXPECT_EQ(item.TimeHSD(), TypeTimeHSD::NONE);

    DataItem reward;
    reward.Feature = "firearms";
    EXPECT_EQ(reward.FeatureEnum(), TypeMod::FIREARMS);
    reward.Feature = "";
    EXPECT_THROW(reward.FeatureEnum(), std::invalid_argument);

    ToolsConfig tool;
    tool.CanBreakMaterialString = "BRICK";
    tool.ValueAnimATK_LString = "StabbingArmL";
    tool.ValueAnimATK_RString = "nonsense";
    EXPECT_EQ(tool.CanBreakMaterial(), MeshMaterial::BRICK);
    EXPECT_EQ(tool.ValueAnimATK_L(), AnimWeapons::StabbingArmL);
    EXPECT_EQ(tool.ValueAnimATK_R(), AnimWeapons::NONE);

    BaseActionConfig action;
    // A record that was never filled in gives NONE instead of throwing.
    EXPECT_EQ(action.CanBreakMaterialDefault(), MeshMaterial::NONE);

    EffectConfig effect;
    effect.TriggerPonitsStr = {"after_attack", "INSTANT"};
    EXPECT_EQ(effect.TriggerPoints(),
              (std::vector<TriggerPoint>{TriggerPoint::AFTER_ATTACK, TriggerPoint::INSTANT}));
    // An unknown trigger point makes the whole call throw; it is not skipped or turned into a
    // default.
    effect.TriggerPonitsStr = {"SOMETIME"};
    EXPECT_THROW(effect.TriggerPoints(), std::invalid_argument);
}

TEST(ConfigRecordsTest, PunchConfigDamageLevelAndSpecialParameters) {
    PunchConfig punch = ReadJsonText<PunchConfig>(R"({"Damage": 12, "SpecialParameter": {"MAX_ANGLE": 45}})");
    EXPECT_FLOAT_EQ(punch.DmgWithLevel(1), 12.0f);
    // Of the levels tried, only level 1 gives the stored damage; 0 and 2 give zero.
    EXPECT_FLOAT_EQ(punch.DmgWithLevel(0), 0.0f);
    EXPECT_FLOAT_EQ(punch.DmgWithLevel(2), 0.0f);
    ASSERT_NE(punch.GetSpecialParameter(TypeParameterSkill::MAX_ANGLE), nullptr);
    EXPECT_EQ(*punch.GetSpecialParameter(TypeParameterSkill::MAX_ANGLE), 45);
    // A parameter absent from the text gives a null pointer, so callers must test the result
    // before reading it.
    EXPECT_EQ(punch.GetSpecialParameter(TypeParameterSkill::VOLLUM), nullptr);
}

TEST(ConfigRecordsTest, WholeNumbersReadIntoFloatFields) {
    const auto item = ReadJsonText<ItemCustomize>(
        R"({"CodeName": "HeadCat", "PosPivot": {"X": 0, "Y": -1}, "SizePivot": {"X": 1.25, "Y": 2},
            "RotPivot": {"X": 0, "Y": 0, "Z": 90}, "Cost": 150})");
    EXPECT_EQ(item.PosPivot, (Vector2Json{0, -1}));
    // Exact comparison works because 1.25 has an exact binary float value.
    EXPECT_EQ(item.SizePivot, (Vector2Json{1.25f, 2}));
    EXPECT_EQ(item.RotPivot, (Vector3Json{0, 0, 90}));
    EXPECT_EQ(item.Cost, 150);
}

}  // namespace
}  // namespace game
