// The shipped config assets read cleanly and agree with the catalogue's code-name lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Png.h"
#include "game/config/CatalogueNames.h"
#include "game/config/ConfigManager.h"
#include "game/resources/PictureText.h"
#include "game/save/DataSetupMod.h"
#include "game/save/GameManager.h"
#include "game/save/GamerData.h"

namespace game {
namespace {

// Shares one manager between the tests of the suite, so the assets are read only once. The tests
// run in any order and must therefore only read from it.
class ShippedConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        config_ = new ConfigManager();
        config_->ReadAllConfigs();  // throws (and fails the suite) when an asset is broken
    }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }
    static ConfigManager* config_;
};

// A static data member that is not inline needs this definition outside the class.
ConfigManager* ShippedConfigTest::config_ = nullptr;

bool Contains(catalogue::Names names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(ShippedConfigTest, HasTheExpectedTables) {
    EXPECT_EQ(config_->DailyRewardConfig().Rewards.size(), 7u);
    EXPECT_TRUE(config_->CurrencyInUnits().contains(std::string(catalogue::kNormalCurrency)));
    for (const char* area : {"HEAD", "HAND", "LEG"}) {
        // Stops the test here when an area is absent, since the next line looks it up with at().
        ASSERT_TRUE(config_->CustomizesConfig().ItemCustomizeConfigs.contains(area)) << area;
        EXPECT_FALSE(config_->CustomizesConfig().ItemCustomizeConfigs.at(area).empty()) << area;
    }
    EXPECT_GE(config_->TimePackages().size(), 1u);
    EXPECT_GE(config_->DefaultSave().size(), config_->TimePackages().size());
    const auto& customize = config_->CustomizesConfig();
    // A new player's coins open the first figure and buy the cheapest part of every area.
    int firstSpend = customize.CoinOpenSlot(0).value_or(0);
    for (const auto& [area, items] : customize.ItemCustomizeConfigs) {
        // Starts from a real price so that std::min has something to compare with. An empty area
        // adds 0, and front() is not called on an empty list.
        int cheapest = items.empty() ? 0 : items.front().Cost;
        for (const auto& item : items) cheapest = std::min(cheapest, item.Cost);
        firstSpend += cheapest;
    }
    EXPECT_LE(firstSpend, GameManager::kStartingCoins);
    // Prices and values are separate lists indexed by level. Price lookups clamp to the last
    // entry, so a price list that is too short would go unnoticed in play and keep charging its
    // last price.
    EXPECT_EQ(customize.CoinDmgConfigs.size(), customize.DataDmgConfigs.size());
    EXPECT_EQ(customize.CoinHpConfigs.size(), customize.DataHpConfigs.size());
    for (const auto* raw : {config_->RawText("MemoryItem"), config_->RawText("CustomizeConfigs")})
        EXPECT_NE(raw, nullptr);
}

TEST_F(ShippedConfigTest, MemoryTableMatchesTheCatalogueNames) {
    const auto& memory = config_->MemoryConfigs();
    // Must be an assertion: the loop below advances a table iterator once per category and would
    // run past the end if the table were shorter.
    ASSERT_EQ(memory.size(), std::size(catalogue::kCategories));
    auto table = memory.begin();
    for (const auto& category : catalogue::kCategories) {
        const std::string& name = ToStringCached(category.category);
        // Table and catalogue are walked in step, so the order of the categories has to match as
        // well as their names. After a mismatch the remaining comparisons would pair the wrong
        // categories.
        ASSERT_EQ(table->first, name);
        std::vector<std::string> codeNames;
        for (const auto& item : table->second.ConfigItems) {
            codeNames.push_back(item.CodeName);
            // The flag must be the exact opposite of membership in the reward-only list, so
            // changing one side means changing the other.
            EXPECT_EQ(item.IsNormalItem, !Contains(catalogue::kRewardOnly, item.CodeName)) << item.CodeName;
            EXPECT_EQ(item.TimeHSD(), TypeTimeHSD::NONE);
        }
        // Comparing whole lists also catches a changed order, a duplicate or an extra entry.
        EXPECT_EQ(codeNames, std::vector<std::string>(category.names.begin(), category.names.end())) << name;
        EXPECT_LE(codeNames.size(), 16u) << name;  // a grid stays a few rows tall
        ++table;
    }
    // The catalogue lists only what is built, so categories wait empty for their feature; the
    // figures and the breakable objects have entries to show without owning anything.
    for (const char* name : {"NEW", "LIVING", "MONSTER", "STABBING", "BUILDS"})
        EXPECT_FALSE(memory.Find(name)->ItemsNormal().empty()) << name;
}

TEST_F(ShippedConfigTest, RewardsGoToTheCategoryOfTheirEntry) {
    // Filled by check from both daily and package rewards. At the end each reward-only name has to
    // be in it, whichever of the two sources hands it out.
    std::set<std::string> rewarded;
    // A fatal assertion inside the lambda leaves only the lambda, so the loops go on and report
    // the other rewards too.
    auto check = [&](const DataItem& reward) {
        const TypeMod category = reward.FeatureEnum();  // throws for a name that is no category
        const MemoryItem* entries = config_->MemoryConfigs().Find(ToStringCached(category));
        ASSERT_NE(entries, nullptr) << reward.Feature;
        // The code name must be listed under the reward's own category; an entry of that name in
        // another category does not count.
        const bool listed =
            std::any_of(entries->ConfigItems.begin(), entries->ConfigItems.end(),
                        [&](const ConfigItem& item) { return item.CodeName == reward.CodeName; });
        EXPECT_TRUE(listed) << reward.CodeName << " in " << reward.Feature;
        EXPECT_TRUE(config_->DefaultSave().contains(reward.Feature)) << reward.Feature;
        rewarded.insert(reward.CodeName);
    };
    for (const auto& reward : config_->DailyRewardConfig().Rewards) check(reward);
    // Collects the names in table order, as the comparison with the catalogue below depends on
    // order.
    std::vector<std::string> packages;
    for (const auto& [name, package] : config_->TimePackages()) {
        packages.push_back(name);
        EXPECT_FALSE(package.ListRewards.empty()) << name;
        for (const auto& reward : package.ListRewards) check(reward);
    }
    EXPECT_EQ(packages, std::vector<std::string>(std::begin(catalogue::kTimePackages),
                                                 std::end(catalogue::kTimePackages)));
    // Entries that are not listed until owned must be obtainable.
    for (const auto& name : catalogue::kRewardOnly) EXPECT_TRUE(rewarded.contains(std::string(name))) << name;
}

TEST_F(ShippedConfigTest, DefaultLibraryCoversEveryCategoryWithEmptyLists) {
    for (const auto& category : catalogue::kCategories) {
        const LibrarySave* library = config_->DefaultSave().Find(ToStringCached(category.category));
        ASSERT_NE(library, nullptr) << ToStringCached(category.category);
        EXPECT_TRUE(library->items.empty());
        // The expected CodeName is the key of the table itself, as with other keyed tables.
        EXPECT_EQ(library->CodeName, ToStringCached(category.category));
    }
}

TEST_F(ShippedConfigTest, CurrencyAndCustomizeNamesAreCatalogueNames) {
    std::vector<std::string> figures;
    for (const auto& [name, currency] : config_->CurrencyInUnits()) {
        EXPECT_GT(currency.Total, 0) << name;
        // The normal currency is left out, so the remaining names must be exactly the catalogue's
        // currency figures, in the same order.
        if (name != catalogue::kNormalCurrency) figures.push_back(name);
    }
    EXPECT_EQ(figures, std::vector<std::string>(std::begin(catalogue::kCurrencyFigures),
                                                std::end(catalogue::kCurrencyFigures)));
    for (const auto& figure : figures)
        EXPECT_TRUE(Contains(catalogue::kLiving, figure) || Contains(catalogue::kMonster, figure)) << figure;

    // Matched by index with kCustomizeAreas, so the order must stay head, hand, leg as in that
    // list. A new area needs an entry here too, or the loop below would read past the end of this
    // array.
    const catalogue::Names areas[] = {catalogue::kCustomizeHead, catalogue::kCustomizeHand,
                                      catalogue::kCustomizeLeg};
    const auto& items = config_->CustomizesConfig().ItemCustomizeConfigs;
    // Equal sizes, together with the lookup of each catalogue area below, leave no room for an
    // extra area in the config.
    ASSERT_EQ(items.size(), std::size(catalogue::kCustomizeAreas));
    for (std::size_t i = 0; i < std::size(catalogue::kCustomizeAreas); ++i) {
        std::vector<std::string> names;
        for (const auto& item : items.at(std::string(catalogue::kCustomizeAreas[i]))) {
            names.push_back(item.CodeName);
            EXPECT_GT(item.Cost, 0) << item.CodeName;
            EXPECT_GT(item.SizePivot.X, 0) << item.CodeName;
        }
        EXPECT_EQ(names, std::vector<std::string>(areas[i].begin(), areas[i].end()));
    }
}

TEST_F(ShippedConfigTest, PackListsArePresent) {
    // Parses the raw text again to count the packs by their JSON keys, without relying on the
    // fields of the typed record.
    const Json packs = ParseJsonText(*config_->RawText("PackageUnits"));
    EXPECT_EQ(packs.size(), 21u);
    for (const auto& [name, list] : packs.items()) EXPECT_TRUE(list.is_array()) << name;
}

TEST_F(ShippedConfigTest, DefaultPicturesArePngsOfTheirStoredSize) {
    std::vector<std::string> expected{std::string(catalogue::kIconCustomizesDefault)};
    // Each template has a picture named after it: "Human" gives "IconHuman".
    for (const auto& name : catalogue::kModTemplates) expected.push_back("Icon" + std::string(name));
    std::vector<std::string> names;
    for (const auto& [name, picture] : config_->TextureConfigs()) {
        names.push_back(name);
        EXPECT_EQ(picture.numberOfElements, static_cast<int>(picture.InformationInBytes.size())) << name;
        // Decoding takes the stored pieces and their declared count, which the line above has just
        // compared with the real one.
        auto bytes = DecodePictureText(picture.InformationInBytes, picture.numberOfElements);
        ASSERT_TRUE(bytes.has_value()) << name;
        // Encoding the decoded bytes again must give the same pieces, so a picture that merely
        // decodes is not enough.
        EXPECT_EQ(EncodePictureText(*bytes), picture.InformationInBytes)
            << name << " is not in the stored form";
        auto image = bb::DecodePng(*bytes);
        ASSERT_TRUE(image.has_value()) << name;
        // The stored size is checked against the decoded image, so replacing a picture means
        // updating its size as well.
        EXPECT_EQ(image->width, static_cast<int>(picture.SizeTexture.X)) << name;
        EXPECT_EQ(image->height, static_cast<int>(picture.SizeTexture.Y)) << name;
        EXPECT_LE(image->width, 64);
        EXPECT_LE(image->height, 64);
    }
    // Both lists are sorted because only the set of pictures matters here, not their order in the
    // table.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(ShippedConfigTest, EveryModTemplateHasAFullSetupAndMakesAMod) {
    // One player record serves all templates, so each mod is added to a record that has already
    // taken the earlier ones.
    GamerData data = GamerData::Create(*config_);
    for (const auto& templateName : catalogue::kModTemplates) {
        const std::string name(templateName);
        // Templates are separate assets fetched by name, so a missing one shows up as an empty
        // optional here and not as an error from ReadAllConfigs.
        auto text = config_->ReadConfigText(name);
        ASSERT_TRUE(text.has_value()) << name;
        auto setup = ParseDataSetupMod(*text);
        ASSERT_TRUE(setup.has_value()) << name;
        std::vector<std::string> parts;
        for (const auto& [code, part] : setup->bodyparts) {
            parts.push_back(code);
            EXPECT_EQ(part.CodeName, code);
            // The collider name has to parse without throwing, while the material has to come out
            // as something other than NONE.
            EXPECT_NO_THROW(part.ColliderType()) << name << "." << code;
            EXPECT_NE(part.TypeMaterial(), MeshMaterial::NONE) << name << "." << code;
            EXPECT_GT(part.ScaleTexture, 0) << name << "." << code;
            EXPECT_GT(part.Weight, 0) << name << "." << code;
            // A zero on either side makes the product zero and fails the check.
            EXPECT_GT(part.ColliderSize.X * part.ColliderSize.Y, 0) << name << "." << code;
        }
        EXPECT_EQ(parts, std::vector<std::string>(std::begin(catalogue::kBodyParts),
                                                  std::end(catalogue::kBodyParts)));
        EXPECT_TRUE(setup->bodyparts.at("Head").isWeakness) << name;
        // Goes through the enum's own entries, so a value added to TypeParameter must also be
        // added to each shipped template.
        for (const auto& kind : EnumEntries<TypeParameter>())
            EXPECT_NE(setup->GetSpecialParameter(kind.value), nullptr) << name << " " << kind.name;
        EXPECT_TRUE(Contains(catalogue::kLiving, name) || Contains(catalogue::kMonster, name)) << name;

        // Counts the calls of the callback handed to AddDataMods, which must run exactly once per
        // added mod. Declared inside the loop so that it starts from zero for each template.
        int setups = 0;
        auto mod = data.AddDataMods(TabType::UNIT, name, "",
                                    [&](const std::string&, const std::string&) { ++setups; });
        ASSERT_TRUE(mod.has_value()) << name;
        EXPECT_EQ(setups, 1);
        // The new mod must carry the template text unchanged, character for character, not a
        // parsed and rewritten form.
        EXPECT_EQ(mod->DataSetupMod, *text);
    }
}

TEST_F(ShippedConfigTest, NewRecordNeedsNoNormalisation) {
    GamerData data = GamerData::Create(*config_);
    // A false result means there was nothing to put right, so a record built from the shipped
    // tables must already be in its normal form.
    EXPECT_FALSE(data.Normalise());
}

}  // namespace
}  // namespace game
